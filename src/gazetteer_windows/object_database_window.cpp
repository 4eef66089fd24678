/*
 * Lists shop items picked by three radio modes and five check boxes, and moves the view to the
 * settlement of the selected row. The constructor builds and wires the widgets, then Form_Load
 * sets the starting filters and does the first fill through List_Update_All, which reads the boxes
 * with Filters and passes the result to ObjectRows. Clicking a box changes the boxes alone; the
 * rows follow when Refresh List runs the fill again. The sort direction is kept in state_, outside
 * the window.
 */
#include "gazetteer_windows/object_database_window.h"

#include "gazetteer_windows/list_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace orrelwick {

frmObjects::frmObjects(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Object Database")
{
    lstObjects = new ReportList;
    lstObjects->setMinimumSize(500, 300);

    Frame1 = new QGroupBox(QStringLiteral("Filters:"));
    // The loop variable is a reference to the pointer, so each new button lands in Option1 itself;
    // a plain copy would leave the array null.
    for (QRadioButton*& option : Option1)
        option = new QRadioButton;
    Label4 = new QLabel(QStringLiteral("List all objects"));
    Label5 = new QLabel(QStringLiteral("List only the cheapest of each class"));
    Label3 = new QLabel(QStringLiteral("List only the more expensive of each class"));
    chkZeroCost = new QCheckBox;
    Label1 = new QLabel(QStringLiteral("Don't list objects with zero cost"));
    chkOneOfEach = new QCheckBox;
    Label8 = new QLabel(QStringLiteral("Only list each object once"));
    chkVillages = new QCheckBox;
    Label6 = new QLabel(QStringLiteral("Don't list Villages"));
    chkTowns = new QCheckBox;
    Label7 = new QLabel(QStringLiteral("Don't list Towns"));
    chkCities = new QCheckBox;
    Label2 = new QLabel(QStringLiteral("Don't list Cities"));

    // The modes in the left column, the five boxes in the right one; each box with its label.
    labelled_ = {{{Label4, Option1[0]}, {Label5, Option1[1]}, {Label3, Option1[2]}, {Label1, chkZeroCost},
                  {Label8, chkOneOfEach}, {Label6, chkVillages}, {Label7, chkTowns}, {Label2, chkCities}}};
    // Installing the grid on Frame1 makes the widgets added below children of that box. The shared
    // parent is also what makes the three radio buttons exclude one another.
    auto* filters = new QGridLayout(Frame1);
    for (std::size_t k = 0; k < labelled_.size(); ++k) {
        // Entries 0 to 2 fill rows 0 to 2 from column 0, and entries 3 to 7 start again at row 0
        // in column 3. So k = 5, chkVillages, goes to row 2, column 3, with its label in column 4.
        const int row = k < 3 ? static_cast<int>(k) : static_cast<int>(k) - 3;
        const int column = k < 3 ? 0 : 3;
        filters->addWidget(labelled_[k].second, row, column);
        filters->addWidget(labelled_[k].first, row, column + 1);
        // The captions are separate labels, not the buttons' own text, so eventFilter has to catch
        // their clicks.
        labelled_[k].first->installEventFilter(this);
    }
    filters->setColumnStretch(1, 1);
    filters->setColumnMinimumWidth(2, 16);
    filters->setColumnStretch(4, 1);

    cmdExit = new QPushButton(QStringLiteral("Exit"));
    cmdGoto = new QPushButton(QStringLiteral("Goto Settlement"));
    cmdRefresh = new QPushButton(QStringLiteral("Refresh List"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdExit);
    buttons->addStretch(1);
    buttons->addWidget(cmdGoto);
    buttons->addStretch(1);
    buttons->addWidget(cmdRefresh);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstObjects, 1);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    for (int index = 0; index < static_cast<int>(Option1.size()); ++index)
        connect(Option1[static_cast<std::size_t>(index)], &QRadioButton::toggled, this, [this, index](bool on) {
            // A change of mode sends toggled twice, once from the button going off and once from
            // the one going on; only the second may act.
            if (on)
                Option1_Click(index);
        });
    connect(cmdRefresh, &QPushButton::clicked, this, &frmObjects::cmdRefresh_Click);
    connect(cmdGoto, &QPushButton::clicked, this, &frmObjects::cmdGoto_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmObjects::cmdExit_Click);
    connect(lstObjects, &ReportList::ListDoubleClicked, this, &frmObjects::lstObjects_DblClick);
    connect(lstObjects, &ReportList::HeaderClicked, this, &frmObjects::lstObjects_ColumnClick);
    Form_Load();
}

void frmObjects::Form_Load()
{
    // The states every opening starts from: the cheapest of each object, once, priced.
    Option1[1]->setChecked(true);
    chkZeroCost->setChecked(true);
    chkZeroCost->setEnabled(false);
    chkOneOfEach->setChecked(true);

    // The column order is relied on elsewhere: cmdGoto_Click takes the settlement from cell 0.
    lstObjects->SetColumns({{"Settlement", 1870, false, SortText},
                            {"Shop", 2070, false, SortText},
                            {"Object", 1900, false, SortText},
                            {"#", 580, true, SortNumber},
                            {"Price", 600, true, SortNumber}});
    HoldOwner();
    List_Update_All();
}

ObjectFilters frmObjects::Filters() const
{
    ObjectFilters f;
    // ListCheapest is the remaining case, so it is also the answer if neither button 0 nor button
    // 2 is checked.
    f.mode = Option1[0]->isChecked() ? ListAllObjects : Option1[2]->isChecked() ? ListDearest : ListCheapest;
    f.zeroCost = chkZeroCost->isChecked();
    f.oneOfEach = chkOneOfEach->isChecked();
    f.villages = chkVillages->isChecked();
    f.towns = chkTowns->isChecked();
    f.cities = chkCities->isChecked();
    return f;
}

void frmObjects::List_Update_All()
{
    lstObjects->Clear();
    // Switched off before the fill so that the early return below leaves it off.
    cmdGoto->setEnabled(false);
    ObjectList list;
    try {
        list = ObjectRows(*state_.map, Filters());
    } catch (const std::exception&) {
        // Go stays off and the list as it was.
        prompts_.Message(ObjectListErrorMessage);
        return;
    }
    // SetRows stands after the catch, so a failed ObjectRows puts no partial rows in the list. The
    // rows are moved out here; only list.messages is read afterwards.
    lstObjects->SetRows(std::move(list.rows));
    for (const std::string& message : list.messages)
        prompts_.Message(message);
    EnableWhenFilled(*lstObjects, {cmdGoto});
}

void frmObjects::Option1_Click(int Index)
{
    // Only the all-objects mode may list items without a price; nothing is refilled here.
    if (Index == ListAllObjects) {
        // Enabling does not untick the box: after a change from another mode, zero-cost items stay
        // filtered until the user clears it.
        chkZeroCost->setEnabled(true);
    } else {
        // Forced on as well as locked, so Filters reports zeroCost as true in the other two modes,
        // whatever was chosen before.
        chkZeroCost->setChecked(true);
        chkZeroCost->setEnabled(false);
    }
}

void frmObjects::cmdRefresh_Click()
{
    ClearInFillOrder(*lstObjects);
    List_Update_All();
}

void frmObjects::cmdGoto_Click()
{
    GoToSelectedRow(*this, *lstObjects, services_.view, [this](const ListRow& row) { return ObjectRowTarget(*state_.map, row[0]); });
}

void frmObjects::cmdExit_Click() { close(); }

void frmObjects::lstObjects_DblClick() { cmdGoto_Click(); }

void frmObjects::lstObjects_ColumnClick(int column)
{
    SortOnHeaderClick(*lstObjects, state_.ObjectsSortAscending, column);
}

bool frmObjects::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const auto& [label, box] : labelled_)
            if (watched == label) {
                // click() also toggles the check boxes and does nothing on a disabled button, so
                // the label of chkZeroCost is dead while that box is locked.
                box->click();
                return true;
            }
    }
    return ToolWindow::eventFilter(watched, event);
}

} // namespace orrelwick
