// The note editor: its sector and text at opening, the ways it closes and what each stores,
// the locked map, the one editor, and Go to Dungeon with its slot search.
#include "gazetteer_windows/dungeon_window.h"
#include "gazetteer_windows/note_window.h"
#include "support/gui/window_harness.h"
#include "support/param_names.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace orrelwick::testing {
namespace {

// Opens the sector note editor on a window harness and checks what reaches the map, the modified
// mark and the redraw count. A test puts a note into a sector, hands the sector over through CurX
// and CurY, shows the editor, then calls its click handlers or sends it keys. The note is stored
// on the way out, so the map is checked after the editor has closed. Two table-driven suites build
// on the same fixture: one for the ways of closing without Okay, one for Go to Dungeon clicks that
// must open nothing.
class NoteEditorTest : public ::testing::Test {
protected:
    WindowHarness h;

    // The body runs before h is destroyed, so windows that a test left open close while the map,
    // state and main window they work with still exist.
    ~NoteEditorTest() override
    {
        CloseWindows<frmDungeon>();
        CloseWindows<frmNote>();
    }

    // The note and the sector have to be in place before Show, which takes its sector from CurX
    // and CurY. Both pass through a uint8_t, so they must lie in 0 to 255. If an editor is already
    // open, Show returns that one and the new sector is not used.
    frmNote& Open(int x, int y, const std::string& note)
    {
        h.Map().SectorNote(x, y) = note;
        h.state.CurX = static_cast<std::uint8_t>(x);
        h.state.CurY = static_cast<std::uint8_t>(y);
        return *frmNote::Show(h.services, h.mainWindow);
    }
    static std::string Box(const frmNote& editor) { return editor.txtNoteBox->toPlainText().toStdString(); }
};

TEST_F(NoteEditorTest, OpensOnItsSectorWithTheTrimmedNoteAndOkayStoresAndRedraws)
{
    frmNote& editor = Open(5, 17, " abc ");
    EXPECT_EQ(editor.windowTitle(), "Note...");
    EXPECT_EQ(editor.lblNote->text(), "Notes for 5, 17:");
    EXPECT_EQ(Box(editor), "abc");
    // isVisibleTo tells whether the button itself is hidden, whatever the state of the editor on
    // the screen.
    EXPECT_FALSE(editor.cmdSeeDungeon->isVisibleTo(&editor));
    EXPECT_FALSE(h.mainWindow.isEnabled());

    // Another opener's hand-over values do not move the editor.
    h.state.CurX = 9;
    editor.cmdOK_Click();
    // The blanks made the box differ from the note at opening.
    EXPECT_EQ(h.state.MapModified, 1);
    EXPECT_EQ(h.Map().SectorNote(5, 17), "abc");
    EXPECT_EQ(h.Map().SectorNote(9, 17), "");
    // Okay asks for one redraw; the closing suite below expects none for Cancel, Esc and the close
    // box.
    EXPECT_EQ(h.view.redraws, 1);
    EXPECT_FALSE(OpenWindow<frmNote>());
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(NoteEditorTest, ClearThenOkayEmptiesTheNote)
{
    frmNote& editor = Open(3, 4, "old camp");
    editor.cmdClear_Click();
    editor.cmdOK_Click();
    EXPECT_EQ(h.Map().SectorNote(3, 4), "");
    EXPECT_EQ(h.state.MapModified, 1);
    EXPECT_EQ(h.view.redraws, 1);
}

TEST_F(NoteEditorTest, LinesOfANoteComeBackAsTheyWere)
{
    frmNote& editor = Open(3, 4, "first line\r\nsecond line");
    // The CR LF pair is one break in the box, so there are two blocks. It has to become CR LF
    // again when stored, or the note would differ from the original.
    EXPECT_EQ(editor.txtNoteBox->document()->blockCount(), 2);
    editor.cmdOK_Click();
    EXPECT_EQ(h.Map().SectorNote(3, 4), "first line\r\nsecond line");
    EXPECT_EQ(h.state.MapModified, 0);
}

TEST_F(NoteEditorTest, ALongNoteWithoutBlanksComesBackAsItWas)
{
    // The note comes to 9 + 300000 + 2 + 2000 * 25 + 3 = 350014 characters on 2002 lines. It
    // starts with D and ends with d, so trimming takes nothing off and it must return byte for
    // byte.
    std::string note = "DUNGEON: " + std::string(300000, 'x') + "\r\n";
    for (int line = 0; line < 2000; ++line)
        note += "a line of a turn report\r\n";
    note += "end";
    frmNote& editor = Open(3, 4, note);
    editor.cmdOK_Click();
    EXPECT_EQ(h.Map().SectorNote(3, 4), note);
    EXPECT_EQ(h.state.MapModified, 0);
}

struct CloseCase {
    const char* name;
    const char* typed;     // nothing typed: the box as it opened
    bool cancel;           // Cancel (the button, or Esc), else the close box
    // Tested before cancel, so in the Esc row the cancel flag does not decide the path.
    bool escape;
    const char* stored;
    int modified;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class NoteEditorClosing : public NoteEditorTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(NoteEditorClosing, StoresAndMarks)
{
    const CloseCase& c = GetParam();
    // The same note with blanks that Okay marks as modified is stored trimmed with MapModified
    // left at 0 by Cancel, and by the close box when nothing was typed.
    frmNote& editor = Open(8, 2, " abc ");
    if (c.typed)
        editor.txtNoteBox->setPlainText(QString::fromLatin1(c.typed));
    // The key goes to the text box, not to the window, so the box has to let Esc reach the cancel
    // handling.
    if (c.escape)
        QTest::keyClick(editor.txtNoteBox, Qt::Key_Escape);
    else if (c.cancel)
        editor.cmdCancel_Click();
    else
        editor.close();
    EXPECT_FALSE(OpenWindow<frmNote>());
    EXPECT_EQ(h.Map().SectorNote(8, 2), c.stored);
    EXPECT_EQ(h.state.MapModified, c.modified);
    EXPECT_EQ(h.view.redraws, 0);
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

const CloseCase closeCases[] = {
    {"CancelKeepsTheNoteTrimmed", "typed over", true, false, "abc", 0},
    {"EscIsCancel", "typed over", true, true, "abc", 0},
    {"CloseBoxStoresTheTypedText", "  typed over ", false, false, "typed over", 1},
    {"CloseBoxTrimmingAloneIsNoChange", nullptr, false, false, "abc", 0},
};

INSTANTIATE_TEST_SUITE_P(Ways, NoteEditorClosing, ::testing::ValuesIn(closeCases), CaseName<CloseCase>);

TEST_F(NoteEditorTest, ALockedMapMakesTheTextReadOnly)
{
    h.state.MapLocked = 1;
    frmNote& editor = Open(6, 6, "keep me");
    EXPECT_TRUE(editor.txtNoteBox->isReadOnly());
    EXPECT_FALSE(editor.cmdClear->isEnabled());
    editor.cmdOK_Click();
    EXPECT_EQ(h.Map().SectorNote(6, 6), "keep me");
    EXPECT_EQ(h.state.MapModified, 0);
}

TEST_F(NoteEditorTest, ThereIsOneEditorOnItsOwnSector)
{
    frmNote& editor = Open(6, 6, "first");
    h.state.CurX = 7;
    // CurX already says 7, but the open editor is returned and stays on 6. The 7 is taken up by
    // the first Show after it has closed.
    EXPECT_EQ(frmNote::Show(h.services, h.mainWindow), &editor);
    EXPECT_EQ(editor.SectorX(), 6);
    editor.close();
    frmNote* next = frmNote::Show(h.services, h.mainWindow);
    EXPECT_NE(next, &editor);
    EXPECT_EQ(next->SectorX(), 7);
}

TEST_F(NoteEditorTest, GoToDungeonShowsOnlyForADungeonNoteInCapitals)
{
    // Since C++17 the expression before the call's parentheses is evaluated before the arguments,
    // so Open has shown the editor by the time OpenWindow looks for it.
    EXPECT_TRUE(Open(1, 1, "DUNGEON: Old Mine.  2+ levels.").cmdSeeDungeon->isVisibleTo(OpenWindow<frmNote>()));
    // Without this the next Open would get the editor still showing the first note, whose button
    // is visible.
    CloseWindows<frmNote>();
    EXPECT_FALSE(Open(1, 1, "dungeon: Old Mine.").cmdSeeDungeon->isVisibleTo(OpenWindow<frmNote>()));
}

TEST_F(NoteEditorTest, GoToDungeonClaimsAFreeSlotAndHandsTheOwnerOver)
{
    // With slot 1 taken, the search for a free slot ends at 2. The new record gets the text
    // between the prefix and the first period as its name, and "2+" gives 2 levels.
    h.Map().DungeonName(1) = "Kel Caves";
    frmNote& editor = Open(4, 9, "DUNGEON: Old Mine.  2+ levels.");
    // The stored note names the dungeon; the edited text is stored as the editor closes.
    editor.txtNoteBox->setPlainText("DUNGEON: Old Mine.  2+ levels. Mind the well.");
    editor.cmdSeeDungeon_Click();

    EXPECT_EQ(h.Map().DungeonName(2), "Old Mine");
    EXPECT_EQ(h.Map().DungeonLevels(2), 2);
    EXPECT_EQ(h.state.CurrentDungeon, 2);
    EXPECT_EQ(h.state.MapModified, 1);
    EXPECT_EQ(h.Map().SectorNote(4, 9), "DUNGEON: Old Mine.  2+ levels. Mind the well.");
    EXPECT_FALSE(OpenWindow<frmNote>());
    frmDungeon* dungeon = OpenWindow<frmDungeon>();
    ASSERT_TRUE(dungeon);
    EXPECT_EQ(dungeon->Dungeon(), 2);
    // The dungeon window belongs to the main window, not to the editor that has just closed, so
    // the main window stays disabled until the dungeon window closes too.
    EXPECT_EQ(&dungeon->Owner(), &h.mainWindow);
    EXPECT_FALSE(h.mainWindow.isEnabled());
    dungeon->close();
    EXPECT_TRUE(h.mainWindow.isEnabled());
}

TEST_F(NoteEditorTest, GoToDungeonOpensTheExistingSlotWithoutChangingTheMap)
{
    // Slot 1 is free, yet slot 7 is opened: a slot with the same name, compared without regard to
    // case, wins over a free one, and nothing is written.
    h.Map().DungeonName(7) = "OLD MINE";
    frmNote& editor = Open(4, 9, "DUNGEON: Old Mine.  2+ levels.");
    editor.cmdSeeDungeon_Click();
    ASSERT_TRUE(OpenWindow<frmDungeon>());
    EXPECT_EQ(OpenWindow<frmDungeon>()->Dungeon(), 7);
    EXPECT_EQ(h.Map().DungeonName(1), "");
    EXPECT_EQ(h.state.MapModified, 0);
}

struct InertCase {
    const char* name;
    const char* note;
    bool dungeonWindowOpen;
    bool allSlotsInUse;
    const char* message;  // nullptr: none
};

void PrintTo(const InertCase& c, std::ostream* out) { *out << c.name; }

class GoToDungeonOpensNothing : public NoteEditorTest, public ::testing::WithParamInterface<InertCase> {};

TEST_P(GoToDungeonOpensNothing, AndTheEditorStaysOpen)
{
    const InertCase& c = GetParam();
    // This sets the flag alone and creates no dungeon window, so the check below that none is open
    // still means something.
    h.state.DungeonWindowOpen = c.dungeonWindowOpen ? 1 : 0;
    if (c.allSlotsInUse)
        for (int d = 1; d <= MaxDungeon; ++d)
            h.Map().DungeonName(d) = "Other " + std::to_string(d);
    frmNote& editor = Open(4, 9, c.note);
    editor.cmdSeeDungeon_Click();
    EXPECT_FALSE(OpenWindow<frmDungeon>());
    EXPECT_EQ(OpenWindow<frmNote>(), &editor);
    EXPECT_EQ(h.state.MapModified, 0);
    // With every slot from 1 up filled, slot 1 holds "Other 1", so slot 0 is checked instead to
    // show that nothing was written below the range.
    EXPECT_EQ(h.Map().DungeonName(c.allSlotsInUse ? 0 : 1), "");
    if (c.message) {
        ASSERT_EQ(h.prompts.messages.size(), 1u);
        EXPECT_EQ(h.prompts.messages[0].text, c.message);
        EXPECT_EQ(h.prompts.messages[0].buttons, Buttons::Ok);
    } else {
        EXPECT_TRUE(h.prompts.messages.empty());
    }
}

const InertCase inertCases[] = {
    {"WhileTheDungeonWindowIsOpen", "DUNGEON: Old Mine.  2+ levels.", true, false, nullptr},
    {"OnAnEmptyName", "DUNGEON:", false, false, nullptr},
    {"WhenEverySlotHoldsAnotherDungeon", "DUNGEON: Old Mine.  2+ levels.", false, true,
     "All 200 dungeon slots are in use."},
};

INSTANTIATE_TEST_SUITE_P(Cases, GoToDungeonOpensNothing, ::testing::ValuesIn(inertCases), CaseName<InertCase>);

} // namespace
} // namespace orrelwick::testing
