/*
 * Shows the map's dungeons as rows of a sortable list and lets the user view or remove the
 * selected one. The constructor builds and connects the widgets, then Form_Load sets the columns
 * and fills the list. Both commands take their target from SlotToChange, which reads the slot out
 * of the selected row, so sorting cannot point them at another dungeon. Viewing hands the slot to
 * frmDungeon through state_.CurrentDungeon.
 */
#include "gazetteer_windows/dungeon_list_window.h"

#include "gazetteer_windows/dungeon_window.h"
#include "gazetteer_windows/list_window.h"
#include "gazetteer/dungeons.h"
#include "model/text_rules.h"
#include "platform/qt_text.h"
#include "platform/report_list.h"

#include <QGridLayout>
#include <QPushButton>

namespace orrelwick {

frmDungeonList::frmDungeonList(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Dungeon List")
{
    lstNotes = new ReportList;
    lstNotes->setMinimumSize(420, 320);
    cmdGoto = new QPushButton(QStringLiteral("View Dungeon"));
    cmdRemove = new QPushButton(QStringLiteral("Remove Dungeon"));
    cmdRefresh = new QPushButton(QStringLiteral("Refresh List"));
    cmdExit = new QPushButton(QStringLiteral("Exit"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lstNotes, 0, 0, 1, 5);
    layout->addWidget(cmdGoto, 1, 0);
    layout->addWidget(cmdRemove, 1, 1);
    layout->addWidget(cmdRefresh, 1, 2);
    layout->setColumnStretch(3, 1);
    layout->addWidget(cmdExit, 1, 4);

    connect(cmdGoto, &QPushButton::clicked, this, &frmDungeonList::cmdGoto_Click);
    connect(lstNotes, &ReportList::ListDoubleClicked, this, &frmDungeonList::lstNotes_DblClick);
    connect(cmdRemove, &QPushButton::clicked, this, &frmDungeonList::cmdRemove_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmDungeonList::cmdRefresh_Click);
    connect(lstNotes, &ReportList::HeaderClicked, this, &frmDungeonList::lstNotes_ColumnClick);
    connect(cmdExit, &QPushButton::clicked, this, &frmDungeonList::cmdExit_Click);
    Form_Load();
}

void frmDungeonList::Form_Load()
{
    lstNotes->setEnabled(false);
    // The columns must stay in the order of the cells from DungeonRows; cmdRemove_Click takes cell
    // 0 as the dungeon's name.
    lstNotes->SetColumns({{"Dungeon Name", 2300, false, SortText},
                          {"Known Levels", 1280, true, SortNumber},
                          {"Mapped Levels", 1320, true, SortNumber},
                          {"Dungeon #", 1200, true, SortNumber}});
    List_Update_All();
    HoldOwner();
}

void frmDungeonList::List_Update_All()
{
    // Both buttons go off before the fill because EnableWhenFilled switches buttons on but never
    // off. Without this, removing the last dungeon would leave them enabled over an empty list.
    cmdRemove->setEnabled(false);
    cmdGoto->setEnabled(false);
    lstNotes->SetRows(DungeonRows(*state_.map));
    EnableWhenFilled(*lstNotes, {cmdRemove, cmdGoto});
}

std::optional<int> frmDungeonList::SlotToChange() const
{
    const ListRow* row = RowToChange(state_, *lstNotes);
    return row ? DungeonRowSlot(*row) : std::nullopt;
}

void frmDungeonList::cmdGoto_Click()
{
    const std::optional<int> d = SlotToChange();
    if (!d)
        return;
    // Must be set before the window is made, since frmDungeon reads CurrentDungeon while it is
    // being constructed.
    state_.CurrentDungeon = static_cast<std::int16_t>(*d);
    // Opened over this window's owner before this one closes, so the owner stays disabled.
    (new frmDungeon(services_, Owner()))->show();
    close();
}

void frmDungeonList::lstNotes_DblClick() { cmdGoto_Click(); }

void frmDungeonList::cmdRemove_Click()
{
    const std::optional<int> d = SlotToChange();
    if (!d)
        return;
    // SelectedCells cannot be null here: SlotToChange has just returned a slot, which it does only
    // for a selected row.
    const std::string question =
        "Really remove dungeon '" + Latin1ToUtf8((*lstNotes->SelectedCells())[0].View()) + "' ?";
    // The list is refilled after a Yes even when RemoveDungeon reports no change; only the
    // modified mark depends on its result.
    RemoveAfterAsking(state_, prompts_, question, [&] { return RemoveDungeon(*state_.map, *d); },
                      [this] { List_Update_All(); });
}

void frmDungeonList::cmdRefresh_Click() { List_Update_All(); }

void frmDungeonList::lstNotes_ColumnClick(int column)
{
    SortOnHeaderClick(*lstNotes, state_.DungeonListSortAscending, column);
}

void frmDungeonList::cmdExit_Click() { close(); }

} // namespace orrelwick
