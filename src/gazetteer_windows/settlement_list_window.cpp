/*
 * Shows the settlements in a sortable table and moves the view to the selected one. The
 * constructor wires the widgets and ends with Form_Load, which sets the columns before
 * List_Update_All fills the rows from the map. The column order matters beyond display, because
 * cmdGoto_Click reads the settlement number from cell 1.
 */
#include "gazetteer_windows/settlement_list_window.h"

#include "gazetteer_windows/list_window.h"
#include "gazetteer/settlement_list.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orrelwick {

frmSettList::frmSettList(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Settlement Listing")
{
    lstNotes = new ReportList;
    lstNotes->setMinimumSize(400, 320);
    cmdGoto = new QPushButton(QStringLiteral("Go to Settlement"));
    cmdExit = new QPushButton(QStringLiteral("Exit"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGoto);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstNotes, 1);
    layout->addLayout(buttons);

    connect(cmdGoto, &QPushButton::clicked, this, &frmSettList::cmdGoto_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSettList::cmdExit_Click);
    connect(lstNotes, &ReportList::ListDoubleClicked, this, &frmSettList::lstNotes_DblClick);
    connect(lstNotes, &ReportList::HeaderClicked, this, &frmSettList::lstNotes_ColumnClick);
    Form_Load();
}

void frmSettList::Form_Load()
{
    // The list starts disabled; List_Update_All passes it to EnableWhenFilled once the rows are
    // in.
    lstNotes->setEnabled(false);
    lstNotes->SetColumns({{"Name", 2700, false, SortText},
                          {"Number", 800, true, SortNumber},
                          {"Shops", 800, true, SortNumber},
                          {"X", 600, true, SortNumber},
                          {"Y", 600, true, SortNumber}});
    HoldOwner();
    List_Update_All();
}

void frmSettList::List_Update_All()
{
    lstNotes->Clear();
    // Off during the refill, so the button cannot stay on from earlier rows when the new list
    // turns out empty.
    cmdGoto->setEnabled(false);
    lstNotes->SetRows(SettlementRows(*state_.map));
    EnableWhenFilled(*lstNotes, {cmdGoto});
}

void frmSettList::cmdGoto_Click()
{
    // The number comes from the row's own cell, wherever a sort has put the row.
    GoToSelectedRow(*this, *lstNotes, services_.view, [this](const ListRow& row) { return SettlementRowTarget(*state_.map, row[1]); });
}

void frmSettList::cmdExit_Click() { close(); }

void frmSettList::lstNotes_DblClick() { cmdGoto_Click(); }

void frmSettList::lstNotes_ColumnClick(int column)
{
    // The direction is held in state_, so opening a new window does not reset it.
    SortOnHeaderClick(*lstNotes, state_.SettListSortAscending, column);
}

} // namespace orrelwick
