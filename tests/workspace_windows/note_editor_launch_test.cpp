// The main window's way into the note editor, and a change made in the dungeon list.
#include "commands_fixture.h"

#include "gazetteer_windows/dungeon_list_window.h"
#include "gazetteer_windows/note_database_window.h"
#include "gazetteer_windows/note_window.h"
#include "platform/report_list.h"
#include "support/gui/main_window_fixture.h"
#include "support/gui/open_window.h"
#include "workspace_windows/picture_box.h"

#include <QPlainTextEdit>


namespace orrelwick::testing {
namespace {

TEST(NoteEditorLauncher, ALeftClickOpensTheEditorAndOkayDrawsTheMarker)
{
    MainWindowHarness h;
    ASSERT_TRUE(h.Start());
    h.state.ViewLeft = 0;
    h.state.ViewTop = 0;
    h.state.ViewCols = 30;
    h.state.ViewRows = 21;
    h.window->Picture1->Place(QRect(0, 0, 490, 340));

    // The click handler takes no position, so the press must come first to supply it. With the
    // view at origin (0, 0), pixel 53 gives column 53 / 16 + 1 = 4 and pixel 85 gives row 85 / 16
    // + 1 = 6.
    h.window->Picture1_MouseDown(1, 0, 16 * 3 + 5, 16 * 5 + 5);  // sector (4, 6)
    h.window->Picture1_Click();
    frmNote* editor = OpenWindow<frmNote>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->SectorX(), 4);
    EXPECT_EQ(editor->SectorY(), 6);
    EXPECT_FALSE(h.window->isEnabled());

    editor->txtNoteBox->setPlainText("ford here");
    editor->cmdOK_Click();
    EXPECT_EQ(h.state.map->SectorNote(4, 6), "ford here");
    EXPECT_EQ(h.state.MapModified, 1);
    // Pixel (51, 83) is pixel (3, 3) of the cell showing sector (4, 6), a spot the note sprite
    // covers.
    EXPECT_EQ(h.View().pixel(16 * 3 + 3, 16 * 5 + 3), NoteSpriteColour);
    EXPECT_EQ(h.state.RedrawAllowed, 0);
    EXPECT_TRUE(h.window->isEnabled());
}

TEST_F(CommandsTest, ARemovedDungeonIsAChangeTheExitAsksToSave)
{
    state.map->DungeonName(2) = "Old Mine";
    window->mnuInfoDungeon_Click();
    frmDungeonList* list = OpenWindow<frmDungeonList>();
    ASSERT_TRUE(list);
    list->lstNotes->SelectRow(0);
    // The answers are used in order: Yes confirms the removal, Cancel meets the question asked on
    // exit. That is why the save question is expected as the second message.
    prompts.answers = {Answer::Yes, Answer::Cancel};
    list->cmdRemove_Click();
    list->close();

    int cancel = 0;
    window->Form_Unload(cancel);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].text, "Do you wish to save the map before exiting?");
    // A cancel value of 1 keeps the window from unloading.
    EXPECT_EQ(cancel, 1);
}

} // namespace
} // namespace orrelwick::testing
