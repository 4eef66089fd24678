/*
 * Runs a route search between two settlements named in editable boxes and shows the resulting
 * text. cmdFind_Click reads both boxes through ReadRouteBoxes, answers unusable input with a
 * message, and otherwise shows a waiting line, lets pending events run once and calls FindRoutes,
 * which blocks the window until it returns. The searching_ flag covers that whole stretch, and
 * cmdFind_Click, cmdExit_Click and closeEvent test it.
 */
#include "gazetteer_windows/route_finder_window.h"
#include "platform/any_length.h"
#include "platform/busy_scope.h"
#include "platform/multiline_text.h"
#include "platform/qt_text.h"

#include "gazetteer/route_search.h"
#include "gazetteer/settlements.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orrelwick {

frmRouteFinder::frmRouteFinder(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Find Routes...")
{
    Label1 = new QLabel(QStringLiteral("From:"));
    cmbFrom = new QComboBox;
    cmbFrom->setEditable(true);
    Label2 = new QLabel(QStringLiteral("To:"));
    cmbTo = new QComboBox;
    cmbTo->setEditable(true);
    for (QComboBox* box : {cmbFrom, cmbTo}) {
        HoldAnyLength(*box);
        // Without this, pressing Enter in an editable box would add the typed text to its
        // drop-down list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);  // a typed text is searched as typed, never completed to a label
        // With the size policy below, the width follows these 24 characters and not the longest
        // label, so a long name cannot stretch the left column.
        box->setMinimumContentsLength(24);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    cmdFind = new QPushButton(QStringLiteral("Find Routes"));
    cmdExit = new QPushButton(QStringLiteral("Exit"));
    Label5 = new QLabel(QStringLiteral("Possible Routes:"));
    txtRoutes = new QPlainTextEdit;
    txtRoutes->setReadOnly(true);
    // The advice runs to long lines: they wrap, and only the vertical scroll bar is needed.
    SetUpTextBox(*txtRoutes, BoxWrap::Words);
    txtRoutes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRoutes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtRoutes->setMinimumSize(460, 300);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(cmbFrom, 1, 0);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(cmbTo, 3, 0);
    layout->addWidget(cmdFind, 4, 0);
    // The empty row 5 takes the spare height and keeps Exit at the bottom, level with the end of
    // txtRoutes, which spans rows 1 to 6.
    layout->setRowStretch(5, 1);
    layout->addWidget(cmdExit, 6, 0);
    layout->addWidget(Label5, 0, 1);
    layout->addWidget(txtRoutes, 1, 1, 6, 1);
    layout->setColumnStretch(1, 1);

    connect(cmdFind, &QPushButton::clicked, this, &frmRouteFinder::cmdFind_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmRouteFinder::cmdExit_Click);
    Form_Load();
}

void frmRouteFinder::Form_Load()
{
    HoldOwner();
    const MapData& map = *state_.map;
    // Unused numbers are skipped, so a box index is not a settlement number: if only 2 is unused,
    // settlement 3 sits at index 1.
    for (int n = 1; n <= MaxSettlement; ++n) {
        if (map.SettUsed(n) != 1)
            continue;
        const QString label = Latin1(SettlementLabel(RecordedName(map, n), n));
        cmbFrom->addItem(label);
        cmbTo->addItem(label);
    }
    // A QComboBox selects the first item added to it; -1 undoes that, so both boxes open blank.
    cmbFrom->setCurrentIndex(-1);
    cmbTo->setCurrentIndex(-1);
}

void frmRouteFinder::cmdFind_Click()
{
    if (searching_)
        return;
    // Both texts are copied before the event pass, so a key delivered there cannot make them
    // differ from the numbers in boxes.
    const std::string fromText = Bytes(cmbFrom->currentText());
    const std::string toText = Bytes(cmbTo->currentText());
    const RouteBoxes boxes = ReadRouteBoxes(fromText, toText);
    switch (boxes.request) {
    case RouteRequest::Nothing:
        return;
    case RouteRequest::BadNames:
        prompts_.Message(BadSettlementNamesMessage);
        return;
    case RouteRequest::BadNumbers:
        prompts_.Message(BadSettlementNumbersMessage);
        return;
    case RouteRequest::Search:
        break;
    }

    // The one event pass below lets the "Please wait" line show; it could also deliver a click on
    // Find Routes or Exit, or the close box, which must wait for this search.
    searching_ = true;
    // The destructor lowers the flag on every way out, even for an exception the catch below does
    // not take. A flag left up would keep Exit and the close box dead.
    struct SearchEnds {
        bool& flag;
        ~SearchEnds() { flag = false; }
    } searchEnds{searching_};

    std::string output = CalculatingRoutesLine;
    txtRoutes->clear();
    ShowRoutes(output);
    services_.pump.ProcessPendingEvents();

    RouteSearch search;
    search.fromText = fromText;
    search.toText = toText;
    search.FromSett = boxes.FromSett;
    search.ToSett = boxes.ToSett;
    bool failed = false;
    {
        // The inner block ends the busy state before the result and the failure message are shown.
        BusyScope busy(state_, *this);
        try {
            FindRoutes(*state_.map, search, prompts_, output);
        } catch (const std::exception&) {
            failed = true;
        }
    }
    ShowRoutes(output);
    if (failed)
        prompts_.Message(UnknownRouteErrorMessage);
}

void frmRouteFinder::cmdExit_Click()
{
    if (!searching_)
        close();
}

void frmRouteFinder::closeEvent(QCloseEvent* event)
{
    if (searching_) {
        event->ignore();
        return;
    }
    ToolWindow::closeEvent(event);
}

void frmRouteFinder::ShowRoutes(const std::string& text)
{
    // The output is CR LF text; the box shows its lines.
    SetBoxText(*txtRoutes, text);
    // Paints at once, since no event loop runs to do it while FindRoutes is working.
    txtRoutes->repaint();
}

} // namespace orrelwick
