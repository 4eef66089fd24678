// The note database: its list at opening, the search boxes, Edit and Remove, and the windows
// opened over it. What it shares with the other list windows (empty list, Go, sorting, Refresh,
// the busy guard) is tested in list_windows_test.cpp.
#include "gazetteer_windows/dungeon_window.h"
#include "gazetteer_windows/note_database_window.h"
#include "gazetteer_windows/note_window.h"
#include "platform/report_list.h"
#include "support/gui/window_harness.h"
#include "support/map_fixtures.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orrelwick::testing {
namespace {

using Sectors = std::vector<std::pair<int, int>>;

// Starts each test with three notes and one settlement already in the map, so a test that needs
// other map contents or state sets them before calling Open, which is when the list is first
// filled.
class NoteDatabaseTest : public ::testing::Test {
protected:
    WindowHarness h;

    // The notes are stored in an order that differs from the listed one: the list runs by
    // ascending y, so (12, 1) comes first, then (5, 7), then (2, 30). The settlement shares sector
    // (2, 30) with "Town hall", which gives the settlements filter one note to drop.
    NoteDatabaseTest()
    {
        h.Map().SectorNote(5, 7) = "Dungeon Level 3";
        h.Map().SectorNote(12, 1) = "level 3 stairs";
        h.Map().SectorNote(2, 30) = "Town hall";
        PlaceSettlement(h.Map(), 1, 2, 30, "Kel");
    }
    // Closes whatever a test left open while the harness still exists, since members are destroyed
    // only after this body. The windows that can stand over the database go first, then the
    // database that owns them.
    ~NoteDatabaseTest() override
    {
        CloseWindows<frmDungeon>();
        CloseWindows<frmNote>();
        CloseWindows<frmNotes>();
    }

    frmNotes& Open()
    {
        auto* window = new frmNotes(h.services, h.mainWindow);
        window->show();
        return *window;
    }
    static Sectors Listed(const frmNotes& window)
    {
        Sectors sectors;
        for (int r = 0; r < window.lstNotes->RowCount(); ++r) {
            const ListRow& row = window.lstNotes->Row(r);
            // Cell 1 holds x and cell 2 holds y, each with a leading blank; std::stoi skips it, so
            // " 12" gives 12.
            sectors.emplace_back(std::stoi(row[1].Str()), std::stoi(row[2].Str()));
        }
        return sectors;
    }
    // Selects the row of sector (x, y).
    static void Select(frmNotes& window, int x, int y)
    {
        // The cells are compared as text, hence the blank put before each number. If no row
        // matches, the selection stays as it was and nothing fails here.
        for (int r = 0; r < window.lstNotes->RowCount(); ++r)
            if (window.lstNotes->Row(r)[1] == " " + std::to_string(x) && window.lstNotes->Row(r)[2] == " " + std::to_string(y))
                window.lstNotes->SelectRow(r);
    }
};

TEST_F(NoteDatabaseTest, OpensWithEveryNoteInScanOrderAndFreshFilters)
{
    // Set before opening because the search box takes its text from here. The search check box
    // starts off, so "Level" does not narrow the list and "Town hall" is still in it.
    h.state.LastSearchText = "Level";
    frmNotes& window = Open();
    EXPECT_EQ(window.windowTitle(), "Note Database");
    EXPECT_FALSE(h.mainWindow.isEnabled());
    const QAbstractItemModel& model = *window.lstNotes->model();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Note");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "X Pos");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Y Pos");
    EXPECT_EQ(window.txtSearch->text(), "Level");
    EXPECT_FALSE(window.chkSearch->isChecked());
    EXPECT_FALSE(window.chkSettlements->isChecked());
    EXPECT_TRUE(window.Option1[0]->isChecked());
    EXPECT_EQ(Listed(window), (Sectors{{12, 1}, {5, 7}, {2, 30}}));
    EXPECT_EQ(window.lstNotes->Row(0)[1], " 12");
    EXPECT_TRUE(window.cmdEdit->isEnabled());
    EXPECT_TRUE(window.cmdRemove->isEnabled());
    window.cmdExit_Click();
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(NoteDatabaseTest, TheSearchTextLastsWhileTheFiltersStartAfresh)
{
    frmNotes& first = Open();
    first.chkSearch->setChecked(true);
    first.chkSettlements->setChecked(true);
    first.Option1[1]->setChecked(true);
    first.txtSearch->setText("town + stairs");
    EXPECT_EQ(Listed(first).size(), 3u);  // the filters act only when the list is filled
    first.cmdRefresh_Click();
    // With Option1[1] one matching term is enough, whatever its case: "stairs" finds (12, 1) and
    // "town" finds (2, 30). The settlements filter then drops (2, 30), where Kel lies.
    EXPECT_EQ(Listed(first), (Sectors{{12, 1}}));
    first.Option1[0]->setChecked(true);
    first.chkSettlements->setChecked(false);
    first.cmdRefresh_Click();
    // Option1[0] wants both terms in the same note, and none has "town" as well as "stairs", so
    // the list is empty even with the settlements filter off.
    EXPECT_TRUE(Listed(first).empty());
    EXPECT_FALSE(first.lstNotes->isEnabled());
    EXPECT_EQ(h.state.SearchTerms, (std::vector<std::string>{"town", "stairs"}));
    first.close();

    frmNotes& second = Open();
    EXPECT_EQ(second.txtSearch->text(), "town + stairs");
    EXPECT_FALSE(second.chkSearch->isChecked());
    EXPECT_TRUE(second.Option1[0]->isChecked());
    EXPECT_EQ(Listed(second).size(), 3u);
}

TEST_F(NoteDatabaseTest, TheHourglassShowsWhileTheListIsSearchedAndFilled)
{
    frmNotes& window = Open();
    window.chkSearch->setChecked(true);
    // The repeated "town" must not list "Town hall" twice: two rows are expected, (12, 1) and (2,
    // 30).
    window.txtSearch->setText("town + stairs + town");
    window.Option1[1]->setChecked(true);
    std::vector<Qt::CursorShape> whileFilling;
    // Connected after Open, so the opening fill is not recorded. The lambda runs inside the
    // model's reset, which catches the cursor as it is at that moment in the refresh.
    QObject::connect(&window.lstNotes->ListModel(), &QAbstractItemModel::modelReset,
                     [&] { whileFilling.push_back(window.cursor().shape()); });
    window.cmdRefresh_Click();
    // Emptied, then filled with what the search found.
    EXPECT_EQ(whileFilling, (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::WaitCursor}));
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Listed(window).size(), 2u);
}

TEST_F(NoteDatabaseTest, RemoveAsksWithTwoBlanksBeforeEachNumber)
{
    frmNotes& window = Open();
    Select(window, 5, 7);
    window.cmdRemove_Click();  // no answer queued: No
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    const AskedMessage& asked = h.prompts.messages[0];
    EXPECT_EQ(asked.text, "Really remove note at  5,  7?");
    EXPECT_EQ(asked.title, "Sure?");
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.icon, Icon::Question);
    EXPECT_EQ(h.Map().SectorNote(5, 7), "Dungeon Level 3");
    EXPECT_EQ(h.state.MapModified, 0);

    h.prompts.answers.push_back(Answer::Yes);
    // The row is not selected again: the refusal left the selection in place. This time the list
    // drops the row without Refresh List being pressed.
    window.cmdRemove_Click();
    EXPECT_EQ(h.Map().SectorNote(5, 7), "");
    EXPECT_EQ(Listed(window), (Sectors{{12, 1}, {2, 30}}));
    EXPECT_EQ(h.state.MapModified, 1);
    EXPECT_EQ(h.view.redraws, 0);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(NoteDatabaseTest, EditOpensTheNoteEditorOverTheDatabase)
{
    frmNotes& window = Open();
    Select(window, 12, 1);
    window.cmdEdit_Click();
    frmNote* editor = OpenWindow<frmNote>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->SectorX(), 12);
    EXPECT_EQ(editor->SectorY(), 1);
    // The editor belongs to the database, not to the main window, so closing it enables the
    // database again while the main window stays off until the database itself closes.
    EXPECT_EQ(&editor->Owner(), &window);
    EXPECT_FALSE(window.isEnabled());
    editor->txtNoteBox->setPlainText("level 3 stairs down");
    editor->cmdOK_Click();
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(h.mainWindow.isEnabled());
    EXPECT_EQ(window.lstNotes->Row(0)[0], "level 3 stairs");  // until Refresh List
    window.cmdRefresh_Click();
    EXPECT_EQ(window.lstNotes->Row(0)[0], "level 3 stairs down");
}

TEST_F(NoteDatabaseTest, GoToDungeonFromAnEditorOverTheDatabaseOpensOverTheDatabase)
{
    // Replaces the fixture's note before opening, so that the editor has a dungeon note to go
    // from.
    h.Map().SectorNote(12, 1) = "DUNGEON: Old Mine.  2+ levels.";
    frmNotes& window = Open();
    Select(window, 12, 1);
    window.cmdEdit_Click();
    ASSERT_TRUE(OpenWindow<frmNote>());
    OpenWindow<frmNote>()->cmdSeeDungeon_Click();
    frmDungeon* dungeon = OpenWindow<frmDungeon>();
    ASSERT_TRUE(dungeon);
    // The dungeon window is owned by the database rather than by the editor it was opened from, so
    // closing it hands control back to the database.
    EXPECT_EQ(&dungeon->Owner(), &window);
    EXPECT_FALSE(window.isEnabled());
    dungeon->close();
    EXPECT_TRUE(window.isEnabled());
    EXPECT_FALSE(h.mainWindow.isEnabled());
}

TEST_F(NoteDatabaseTest, EditAndRemoveAreOffWhenTheMapIsLockedAtOpening)
{
    // Must be set before Open, as the buttons are tested for the lock found at opening. Go stays
    // on because it changes nothing in the map.
    h.state.MapLocked = 1;
    frmNotes& locked = Open();
    EXPECT_FALSE(locked.cmdEdit->isEnabled());
    EXPECT_FALSE(locked.cmdRemove->isEnabled());
    EXPECT_TRUE(locked.cmdGoto->isEnabled());
}

} // namespace
} // namespace orrelwick::testing
