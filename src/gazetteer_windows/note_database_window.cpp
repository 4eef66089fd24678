/*
 * Lists the map's notes that pass the filters, and lets the user go to, edit or remove the
 * selected one. Filter gathers the widgets' settings into one NoteFilter, and List_Update_All
 * turns that into search terms and rows. Refill does the same after dropping the last sort, and
 * serves both Refresh and removal. Commands read the sector from the selected row's cells, and
 * editing passes it to frmNote through state_.CurX and CurY.
 */
#include "gazetteer_windows/note_database_window.h"

#include "gazetteer_windows/list_window.h"
#include "gazetteer/note_search.h"
#include "gazetteer_windows/note_window.h"
#include "model/text_rules.h"
#include "platform/any_length.h"
#include "platform/hourglass.h"
#include "platform/qt_text.h"
#include "platform/report_list.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orrelwick {

frmNotes::frmNotes(WindowServices& services, QWidget& owner) : ToolWindow(services, owner, "Note Database")
{
    lstNotes = new ReportList;
    lstNotes->setMinimumSize(560, 360);

    Frame1 = new QGroupBox(QStringLiteral("Filters:"));
    chkSearch = new QCheckBox(QStringLiteral("Only list notes containing the following:"));
    txtSearch = new QLineEdit;
    HoldAnyLength(*txtSearch);  // the search text lasts for the run
    Label3 = new QLabel(QStringLiteral("Advanced Search:"));
    Option1[0] = new QRadioButton(QStringLiteral("\"+\" means \"And\""));
    Option1[1] = new QRadioButton(QStringLiteral("\"+\" means \"Or\""));
    Label6 = new QLabel(QStringLiteral("(For example, \"Dungeon + Level + 10\")"));
    chkSettlements = new QCheckBox(QStringLiteral("Don't list notes in settlements"));
    auto* filters = new QGridLayout(Frame1);
    filters->addWidget(chkSearch, 0, 0, 1, 2);
    filters->addWidget(txtSearch, 1, 0, 1, 2);
    filters->addWidget(Label3, 2, 0, 1, 2);
    filters->addWidget(Option1[0], 3, 0);
    filters->addWidget(Option1[1], 3, 1);
    filters->addWidget(Label6, 4, 0, 1, 2);
    filters->addWidget(chkSettlements, 5, 0, 1, 2);

    cmdGoto = new QPushButton(QStringLiteral("Go To Note"));
    cmdEdit = new QPushButton(QStringLiteral("Edit Note"));
    cmdRemove = new QPushButton(QStringLiteral("Remove Note"));
    cmdRefresh = new QPushButton(QStringLiteral("Refresh List"));
    cmdExit = new QPushButton(QStringLiteral("Exit"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Frame1);
    buttons->addStretch(1);
    for (QPushButton* button : {cmdGoto, cmdEdit, cmdRemove, cmdRefresh})
        buttons->addWidget(button);
    buttons->addSpacing(12);
    buttons->addWidget(cmdExit);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lstNotes, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->setColumnStretch(0, 1);

    // Of the filter widgets only the search text has a handler, and that handler just remembers
    // the text. A changed filter therefore shows in the list at the next refill, not at once.
    connect(txtSearch, &QLineEdit::textChanged, this, &frmNotes::txtSearch_Change);
    connect(cmdGoto, &QPushButton::clicked, this, &frmNotes::cmdGoto_Click);
    connect(lstNotes, &ReportList::ListDoubleClicked, this, &frmNotes::lstNotes_DblClick);
    connect(cmdEdit, &QPushButton::clicked, this, &frmNotes::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmNotes::cmdRemove_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmNotes::cmdRefresh_Click);
    connect(lstNotes, &ReportList::HeaderClicked, this, &frmNotes::lstNotes_ColumnClick);
    connect(cmdExit, &QPushButton::clicked, this, &frmNotes::cmdExit_Click);
    Form_Load();
}

void frmNotes::Form_Load()
{
    lstNotes->SetColumns({{"Note", 6800, false, SortText},
                          {"X Pos", 600, true, SortNumber},
                          {"Y Pos", 600, true, SortNumber}});
    // The search text lasts for the run; the other filters start afresh at each opening.
    txtSearch->setText(Latin1(state_.LastSearchText));
    // Radio buttons with the same parent exclude each other, so checking this one unchecks "Or".
    // Filter needs to read only Option1[1].
    Option1[0]->setChecked(true);
    List_Update_All();
    // Editing and removing depend on the map's lock and not on the list having rows. Going to a
    // note stays possible on a locked map.
    const bool editable = state_.MapLocked == 0;
    cmdEdit->setEnabled(editable);
    cmdRemove->setEnabled(editable);
    HoldOwner();
}

NoteFilter frmNotes::Filter() const
{
    NoteFilter f;
    f.onlyContaining = chkSearch->isChecked();
    f.searchText = Bytes(txtSearch->text());
    f.anyTerm = Option1[1]->isChecked();
    f.skipSettlements = chkSettlements->isChecked();
    return f;
}

void frmNotes::List_Update_All()
{
    // A search of many terms over many long notes takes a moment.
    const Hourglass hourglass(*this);
    // Off during the fill; GoToSelectedRow also takes no row from a list that is off.
    lstNotes->setEnabled(false);
    const NoteFilter f = Filter();
    // The terms come from the same filter as the rows below, so state_.SearchTerms matches the
    // list as it was last filled.
    state_.SearchTerms = SearchTermsOf(f);
    lstNotes->SetRows(NoteRows(*state_.map, f));
    // No buttons are passed on purpose: EnableWhenFilled would switch on cmdEdit and cmdRemove
    // even when the map is locked.
    EnableWhenFilled(*lstNotes, {});
}

void frmNotes::Refill()
{
    // Without this the new rows would come up under the last header sort, as they do in the
    // dungeon list, which refills through SetRows alone.
    ClearInFillOrder(*lstNotes);
    List_Update_All();
}

std::optional<Sector> frmNotes::SectorToChange() const
{
    const ListRow* row = RowToChange(state_, *lstNotes);
    return row ? NoteRowSector(*row) : std::nullopt;
}

// Stored at each change, so Form_Load can put the text back when the window is next opened.
void frmNotes::txtSearch_Change() { state_.LastSearchText = Bytes(txtSearch->text()); }

void frmNotes::cmdGoto_Click() { GoToSelectedRow(*this, *lstNotes, services_.view, NoteRowSector); }

void frmNotes::lstNotes_DblClick() { cmdGoto_Click(); }

void frmNotes::cmdEdit_Click()
{
    const std::optional<Sector> sector = SectorToChange();
    if (!sector)
        return;
    // The sector must be set before Show, because a new frmNote copies CurX and CurY while it is
    // being constructed. An editor that is already open is only raised and keeps its own sector.
    state_.CurX = static_cast<std::uint8_t>(sector->x);
    state_.CurY = static_cast<std::uint8_t>(sector->y);
    frmNote::Show(services_, *this);
}

void frmNotes::cmdRemove_Click()
{
    const std::optional<Sector> sector = SectorToChange();
    if (!sector)
        return;
    const std::string question =
        "Really remove note at " + WithLeadingBlank(sector->x) + ", " + WithLeadingBlank(sector->y) + "?";
    // The removal reports true only when there was text to clear. If the row is older than the map
    // and its note is already empty, the map is not marked modified, but the list is still
    // refilled and the stale row goes.
    RemoveAfterAsking(
        state_, prompts_, question,
        [&] {
            std::string& note = state_.map->SectorNote(sector->x, sector->y);
            const bool removed = !note.empty();
            note.clear();
            return removed;
        },
        [this] { Refill(); });
}

void frmNotes::cmdRefresh_Click() { Refill(); }

void frmNotes::lstNotes_ColumnClick(int column)
{
    SortOnHeaderClick(*lstNotes, state_.NotesSortAscending, column);
}

void frmNotes::cmdExit_Click() { close(); }

} // namespace orrelwick
