// The dungeon window (its levels, boxes and what it stores) and the dungeon list (its rows, View
// and Remove). What the list shares with the other list windows (empty list, View without a
// row, sorting, Refresh, the busy guard) is tested in list_windows_test.cpp.
#include "gazetteer_windows/dungeon_list_window.h"
#include "support/list_columns.h"
#include "gazetteer_windows/dungeon_window.h"
#include "platform/report_list.h"
#include "support/gui/window_harness.h"
#include "support/param_names.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace orrelwick::testing {
namespace {

// Drives the dungeon window and the dungeon list through their controls and handlers, then checks
// the map, the shared state and the recorded prompts in the harness. The fixture fills slot 4, and
// Open passes a slot number through the state before it creates the window. Edits reach the map on
// typing, on a level change or on closing, so many tests close the window before their last
// checks. The list fixture builds on the same map and adds two more dungeons around slot 4.
class DungeonWindowTest : public ::testing::Test {
protected:
    WindowHarness h;

    DungeonWindowTest()
    {
        MapData& map = h.Map();
        map.DungeonName(4) = "Old Mine";
        // Two levels are known but three have maps. The gap lets the tests tell which of the two
        // counts a feature follows.
        map.DungeonLevels(4) = 2;
        for (int level = 1; level <= 3; ++level) {
            map.DungeonLevelMap(4, level) = "#.# level " + std::to_string(level) + "\r\n#.#";
            map.DungeonRoomData(4, level) = "rooms of " + std::to_string(level);
        }
    }
    // The windows were created with references into the harness, so they are closed here, before
    // the member h is destroyed.
    ~DungeonWindowTest() override
    {
        CloseWindows<frmDungeon>();
        CloseWindows<frmDungeonList>();
    }

    frmDungeon& Open(int d)
    {
        // The slot must be set before the constructor runs, because the window takes its dungeon
        // from the state at opening.
        h.state.CurrentDungeon = static_cast<std::int16_t>(d);
        auto* window = new frmDungeon(h.services, h.mainWindow);
        window->show();
        return *window;
    }
    static std::string Text(const QLineEdit* box) { return box->text().toStdString(); }
    // A plain text box separates lines with a bare line feed, so text stored with "\r\n" is
    // expected here with "\n".
    static std::string Text(const QPlainTextEdit* box) { return box->toPlainText().toStdString(); }
};

TEST_F(DungeonWindowTest, OpensOnTheDeepestMappedLevelWithItsEntrance)
{
    // Both notes contain the dungeon's name, but only the one that starts with the DUNGEON marker
    // gives the entrance.
    h.Map().SectorNote(190, 8) = "DUNGEON: Old Mine.  2+ levels.";
    h.Map().SectorNote(3, 9) = "east of Old Mine";
    frmDungeon& window = Open(4);
    EXPECT_EQ(window.windowTitle(), "Dungeon Map");
    EXPECT_EQ(h.state.DungeonWindowOpen, 1);
    EXPECT_FALSE(h.mainWindow.isEnabled());
    // Level 3 is beyond the known count of 2 but has a map, so the starting level follows the
    // maps.
    EXPECT_EQ(window.CurLevel, 3);
    EXPECT_EQ(Text(window.txtDungeonName), "Old Mine");
    EXPECT_EQ(Text(window.txtLevels), "2");
    EXPECT_EQ(Text(window.txtCurLevel), "3");
    EXPECT_EQ(Text(window.txtXPos), "190");  // its dungeon note, not the later mention
    EXPECT_EQ(Text(window.txtYPos), "8");
    EXPECT_EQ(Text(window.txtDungeonMap), "#.# level 3\n#.#");
    EXPECT_EQ(Text(window.txtRoomData), "rooms of 3");
    EXPECT_TRUE(window.txtDungeonName->isReadOnly());
    EXPECT_TRUE(window.txtXPos->isReadOnly());
    EXPECT_TRUE(window.txtDungeonMap->isReadOnly());

    window.cmdExit_Click();
    EXPECT_EQ(h.state.DungeonWindowOpen, 0);
    EXPECT_TRUE(h.mainWindow.isEnabled());
    EXPECT_EQ(h.state.MapModified, 0);  // nothing changed
}

TEST_F(DungeonWindowTest, ADungeonWithoutMapsOrEntranceOpensOnLevelOne)
{
    // Slot 9 gets a name and nothing else. Without a map the window falls back to level 1, and
    // without a note both coordinates show 0.
    h.Map().DungeonName(9) = "Deep Pit";
    frmDungeon& window = Open(9);
    EXPECT_EQ(window.CurLevel, 1);
    EXPECT_EQ(Text(window.txtXPos), "0");
    EXPECT_EQ(Text(window.txtYPos), "0");
}

TEST_F(DungeonWindowTest, LevelDownStopsAtTheKnownCountAndLevelUpAtOne)
{
    frmDungeon& window = Open(4);
    window.cmdLevelDown_Click();  // level 3 of 2 known
    EXPECT_EQ(window.CurLevel, 3);
    window.cmdLevelUp_Click();
    EXPECT_EQ(window.CurLevel, 2);
    EXPECT_EQ(Text(window.txtCurLevel), "2");
    EXPECT_EQ(Text(window.txtDungeonMap), "#.# level 2\n#.#");
    // The first click goes from 2 to 1 and the second has no effect.
    window.cmdLevelUp_Click();
    window.cmdLevelUp_Click();
    EXPECT_EQ(window.CurLevel, 1);
    // The first click goes from 1 to 2. The second is stopped by the known count, although level 3
    // has a map.
    window.cmdLevelDown_Click();
    window.cmdLevelDown_Click();
    EXPECT_EQ(window.CurLevel, 2);

    // A count above 10 lets Level Down go no deeper than 10.
    window.txtCurLevel->setText("9");
    // The count is written straight to the map after the window opened, so the button must read it
    // at the click. The first click goes from 9 to 10, and the second is held by the limit of 10,
    // not by 40.
    h.Map().DungeonLevels(4) = 40;
    window.cmdLevelDown_Click();
    window.cmdLevelDown_Click();
    EXPECT_EQ(window.CurLevel, 10);
}

TEST_F(DungeonWindowTest, ATypedLevelMayGoBeyondTheKnownCount)
{
    frmDungeon& window = Open(4);
    // Setting the text acts at once, without a button or a focus change. Level 7 has no map, so
    // the map box empties.
    window.txtCurLevel->setText("7");
    EXPECT_EQ(window.CurLevel, 7);
    EXPECT_EQ(Text(window.txtDungeonMap), "");
    // A level above 10 is refused and the current level stays 7.
    window.txtCurLevel->setText("12");
    EXPECT_EQ(window.CurLevel, 7);
    // A fraction is rounded, so 1.8 becomes 2, and the box is rewritten to show the level really
    // used.
    window.txtCurLevel->setText("1.8");
    EXPECT_EQ(window.CurLevel, 2);
    EXPECT_EQ(Text(window.txtCurLevel), "2");
}

TEST_F(DungeonWindowTest, RoomDataIsStoredOnEveryLevelChangeAndOnClose)
{
    frmDungeon& window = Open(4);
    window.cmdLevelUp_Click();
    window.txtRoomData->setPlainText("stairs down\nin room 5");
    // Leaving level 2 stores its room text under level 2, not under the level being entered. The
    // line feed is turned back into "\r\n" on the way.
    window.cmdLevelUp_Click();
    EXPECT_EQ(h.Map().DungeonRoomData(4, 2), "stairs down\r\nin room 5");
    EXPECT_EQ(h.state.MapModified, 1);
    window.cmdLevelDown_Click();
    EXPECT_EQ(Text(window.txtRoomData), "stairs down\nin room 5");

    window.txtRoomData->setPlainText("well");
    // No level change follows the last edit, so closing has to store it, again for level 2.
    window.close();
    EXPECT_EQ(h.Map().DungeonRoomData(4, 2), "well");
}

TEST_F(DungeonWindowTest, LevelMapsStayAsImported)
{
    frmDungeon& window = Open(4);
    window.cmdLevelUp_Click();
    window.close();
    // The map box holds the text with bare line feeds. Writing it back would lose the "\r\n", so
    // the stored map must never be taken from the box.
    EXPECT_EQ(h.Map().DungeonLevelMap(4, 3), "#.# level 3\r\n#.#");
    EXPECT_EQ(h.state.MapModified, 0);
}

// Each case starts from a stored count of 2. whileOpen is the count in the map right after the
// text changes, and stored is the count after closing.
struct KnownLevelsCase {
    const char* name;
    const char* typed;
    std::int16_t whileOpen;
    std::int16_t stored;
};

void PrintTo(const KnownLevelsCase& c, std::ostream* out) { *out << c.name << " \"" << c.typed << "\""; }

class KnownLevelsTyped : public DungeonWindowTest, public ::testing::WithParamInterface<KnownLevelsCase> {};

TEST_P(KnownLevelsTyped, StoredWhileTypingAndOnClose)
{
    const KnownLevelsCase& c = GetParam();
    frmDungeon& window = Open(4);
    // setText delivers the whole text as one change. Typed key by key, "12" would pass through "1"
    // first and the value while open could differ.
    window.txtLevels->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(h.Map().DungeonLevels(4), c.whileOpen);
    window.close();
    EXPECT_EQ(h.Map().DungeonLevels(4), c.stored);
    // Only a count that differs from the fixture's 2 marks the map as modified; storing the same
    // number again does not.
    EXPECT_EQ(h.state.MapModified, c.stored != 2 ? 1 : 0);
}

// Whole text from 1 to 10 is stored at once, while other text leaves 2 in place until closing.
// Then an empty box gives 0, 12 is kept, and 99999 is cut to 32767, the largest 16-bit value.
const KnownLevelsCase knownLevelsCases[] = {
    {"OneToTenAtOnce", "5", 5, 5},
    {"RoundedHalfToEven", "4.5", 4, 4},
    {"EmptyIsZeroOnClose", "", 2, 0},
    {"AboveTenOnClose", "12", 2, 12},
    {"BeyondSixteenBitsClamped", "99999", 2, 32767},
    {"UnchangedIsNoChange", "2", 2, 2},
};

INSTANTIATE_TEST_SUITE_P(Texts, KnownLevelsTyped, ::testing::ValuesIn(knownLevelsCases), CaseName<KnownLevelsCase>);

TEST_F(DungeonWindowTest, TheSlotIsReadOnceAtOpening)
{
    frmDungeon& window = Open(4);
    // The state now names another slot while the window is open. The edit must still go to slot 4,
    // at level 3 where the window opened.
    h.state.CurrentDungeon = 9;
    window.txtRoomData->setPlainText("mine");
    window.close();
    EXPECT_EQ(h.Map().DungeonRoomData(4, 3), "mine");
    EXPECT_EQ(h.Map().DungeonRoomData(9, 3), "");
}

TEST_F(DungeonWindowTest, TheLevelMapIsFixedPitchAndScrollsSideways)
{
    // A single line of 400 characters is wider than the box, so with wrapping off the horizontal
    // scroll bar must get a range.
    h.Map().DungeonLevelMap(4, 3) = std::string(400, '#');
    frmDungeon& window = Open(4);
    // QFontInfo describes the font really found on the system, whereas QFont only repeats what was
    // requested.
    EXPECT_TRUE(QFontInfo(window.txtDungeonMap->font()).fixedPitch());
    EXPECT_GE(window.txtDungeonMap->font().pointSizeF(), 6.0);
    EXPECT_EQ(window.txtDungeonMap->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_GT(window.txtDungeonMap->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(window.txtRoomData->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window.txtRoomData->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Slot 4 is already filled by the base constructor, so the list has slots 1, 4 and 7. Their names
// run in reverse alphabetical order, which keeps slot order and name order apart.
class DungeonListTest : public DungeonWindowTest {
protected:
    DungeonListTest()
    {
        MapData& map = h.Map();
        map.DungeonName(1) = "Sunken Crypt";
        map.DungeonLevels(1) = 10;
        map.DungeonName(7) = "Kel Caves";
        map.DungeonLevels(7) = 3;
    }

    frmDungeonList& OpenList()
    {
        auto* window = new frmDungeonList(h.services, h.mainWindow);
        window->show();
        return *window;
    }
    // Columns are counted from 1 here, so 1 is the name and 4 the slot, while the cells of Row
    // start at 0.
    static std::vector<std::string> Column(const frmDungeonList& window, int c)
    {
        return ColumnTexts(window.lstNotes->ListModel().Rows(), c);
    }
    // Rows are found by name because their positions depend on the sorting. A name that is not
    // listed leaves the selection as it was.
    static void Select(frmDungeonList& window, const std::string& name)
    {
        for (int r = 0; r < window.lstNotes->RowCount(); ++r)
            if (window.lstNotes->Row(r)[0] == name)
                window.lstNotes->SelectRow(r);
    }
};

TEST_F(DungeonListTest, ListsEveryDungeonWithItsLevelsAndSlot)
{
    frmDungeonList& window = OpenList();
    EXPECT_EQ(window.windowTitle(), "Dungeon List");
    EXPECT_FALSE(h.mainWindow.isEnabled());
    const QAbstractItemModel& model = *window.lstNotes->model();
    const std::vector<std::string> captions = {"Dungeon Name", "Known Levels", "Mapped Levels", "Dungeon #"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString().toStdString(), captions[static_cast<std::size_t>(c)]);
    // Row 1 is the second row. It shows 2 known and 3 mapped levels side by side, and ends with an
    // empty fifth cell that has no caption in the test.
    EXPECT_EQ(window.lstNotes->Row(1), (ListRow{"Old Mine", "2", "3", "4", ""}));
    EXPECT_EQ(Column(window, 4), (std::vector<std::string>{"1", "4", "7"}));
    window.cmdExit_Click();
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(DungeonListTest, ViewDungeonOpensTheRowsSlotAndHandsTheOwnerOver)
{
    frmDungeonList& window = OpenList();
    window.lstNotes_ColumnClick(1);
    Select(window, "Old Mine");
    window.lstNotes_DblClick();
    EXPECT_FALSE(OpenWindow<frmDungeonList>());
    frmDungeon* dungeon = OpenWindow<frmDungeon>();
    ASSERT_TRUE(dungeon);
    EXPECT_EQ(dungeon->Dungeon(), 4);
    // The list closes itself, so the dungeon window must belong to the main window instead. The
    // main window stays disabled through the handover and is enabled only when the dungeon window
    // closes.
    EXPECT_EQ(&dungeon->Owner(), &h.mainWindow);
    EXPECT_FALSE(h.mainWindow.isEnabled());
    dungeon->close();
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(DungeonListTest, RemoveDungeonNamesTheDungeonAsTheListShowsIt)
{
    // The map holds the name in a one-byte encoding, where F6 is the o with two dots. The row
    // keeps that byte, but the message needs the two bytes C3 B6.
    h.Map().DungeonName(5) = "H\xF6hle";
    frmDungeonList& window = OpenList();
    Select(window, "H\xF6hle");
    window.cmdRemove_Click();
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0].text, "Really remove dungeon 'H\xC3\xB6hle' ?");  // a message is UTF-8
}

TEST_F(DungeonListTest, RemoveDungeonAsksThenFreesTheSlot)
{
    h.Map().SectorNote(3, 3) = "DUNGEON: Old Mine.  2+ levels.";
    frmDungeonList& window = OpenList();
    Select(window, "Old Mine");
    // No answer is queued, and the prompt then counts as No.
    window.cmdRemove_Click();  // No
    ASSERT_EQ(h.prompts.messages.size(), 1u);
    EXPECT_EQ(h.prompts.messages[0].text, "Really remove dungeon 'Old Mine' ?");
    EXPECT_EQ(h.prompts.messages[0].title, "Sure?");
    EXPECT_EQ(h.prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(h.prompts.messages[0].icon, Icon::Question);
    EXPECT_EQ(h.Map().DungeonName(4), "Old Mine");

    h.prompts.answers.push_back(Answer::Yes);
    // The row is still selected after the refusal, so the second click needs no new selection.
    window.cmdRemove_Click();
    EXPECT_EQ(h.Map().DungeonName(4), "");
    EXPECT_EQ(h.Map().DungeonLevels(4), 0);
    EXPECT_EQ(h.Map().DungeonLevelMap(4, 1), "");
    EXPECT_EQ(h.Map().DungeonRoomData(4, 1), "");
    // Removing clears the slot's name, count, maps and room data, but the sector note that
    // mentions the dungeon stays.
    EXPECT_EQ(h.Map().SectorNote(3, 3), "DUNGEON: Old Mine.  2+ levels.");
    EXPECT_EQ(h.state.MapModified, 1);
    // The list is rebuilt by the removal itself, without a call to Refresh.
    EXPECT_EQ(Column(window, 1), (std::vector<std::string>{"Sunken Crypt", "Kel Caves"}));
}

} // namespace
} // namespace orrelwick::testing
