/*
 * Builds the route window in code and offers the map's settlements as start and goal. The
 * constructor creates the widgets, lays them out and connects the buttons, then has the form load
 * fill both boxes from the shared map state.
 */
#include "gazetteer/route_finder_window.h"
#include "platform/qt_text.h"

#include "gazetteer/settlements.h"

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
    // NoInsert keeps text typed into a box from joining its list on Enter. The fixed 24-character
    // minimum keeps long settlement labels from widening the window.
    for (QComboBox* box : {cmbFrom, cmbTo}) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(24);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    cmdFind = new QPushButton(QStringLiteral("Find Routes"));
    cmdExit = new QPushButton(QStringLiteral("Exit"));
    Label5 = new QLabel(QStringLiteral("Possible Routes:"));
    txtRoutes = new QPlainTextEdit;
    txtRoutes->setReadOnly(true);
    txtRoutes->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtRoutes->setMinimumSize(460, 300);

    // The layout makes the window the parent of each widget added, so Qt deletes them with it.
    // Empty row 5 takes the spare height and pushes Exit to the bottom.
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(cmbFrom, 1, 0);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(cmbTo, 3, 0);
    layout->addWidget(cmdFind, 4, 0);
    layout->setRowStretch(5, 1);
    layout->addWidget(cmdExit, 6, 0);
    layout->addWidget(Label5, 0, 1);
    layout->addWidget(txtRoutes, 1, 1, 6, 1);
    layout->setColumnStretch(1, 1);

    connect(cmdFind, &QPushButton::clicked, this, &frmRouteFinder::cmdFind_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmRouteFinder::cmdExit_Click);
    // Runs last because it fills the boxes created above.
    Form_Load();
}

void frmRouteFinder::Form_Load()
{
    holdOwner();
    const MapData& map = *state_.map;
    for (int n = 1; n <= MaxSettlement; ++n) {
        if (map.SettUsed(n) != 1)
            continue;
        const QString label = latin1(SettlementLabel(RecordedName(map, n), n));
        cmbFrom->addItem(label);
        cmbTo->addItem(label);
    }
    // Qt selects the first item added to an empty box; index -1 undoes that, so both start blank.
    cmbFrom->setCurrentIndex(-1);
    cmbTo->setCurrentIndex(-1);
}

void frmRouteFinder::cmdFind_Click() {}

void frmRouteFinder::cmdExit_Click() { close(); }

} // namespace orrelwick
