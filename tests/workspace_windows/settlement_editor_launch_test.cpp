// The main window opens the settlement editor on a left click on a settlement sector and on a
// newly painted settlement.
#include "commands_fixture.h"

#include "gazetteer_windows/settlement_window.h"
#include "support/gui/open_window.h"
#include "support/map_fixtures.h"

#include <QLineEdit>

namespace orrelwick::testing {
namespace {

class SettlementEditorLaunchTest : public CommandsTest {
protected:
    // Closes an editor that a failed assertion may have left open, while the main window it
    // belongs to still exists.
    void TearDown() override { CloseWindows<frmSettlement>(); }
};

TEST_F(SettlementEditorLaunchTest, ALeftClickOnAVillageOpensTheEditorOnIt)
{
    PlaceSettlement(*state.map, 3, 5, 6, "Kel");
    // Button 1 is the left one; the sector is given as column 5, row 6.
    ClickSector(1, 5, 6);
    frmSettlement* editor = OpenWindow<frmSettlement>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->SetName->text(), "Kel");
    EXPECT_EQ(editor->SetNum->text(), "3");
    EXPECT_EQ(editor->SetCoords->text(), "5, 6");
    EXPECT_FALSE(window->isEnabled());
    editor->close();
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(SettlementEditorLaunchTest, PaintingANewSettlementOpensTheEditorToNameIt)
{
    // The icon index is the terrain code less one. The right click after it, button 2, paints with
    // the chosen icon.
    window->iconselect_Click(TerrainTown - 1);
    ClickSector(2, 4, 4);
    frmSettlement* editor = OpenWindow<frmSettlement>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->SetName->text(), "Un-named");
    // The new settlement takes slot 1, the first one.
    EXPECT_EQ(editor->SetNum->text(), "1");
    editor->SetName->setText("Moor");
    // The name is stored on closing the window; no button has to be pressed. It is then looked up
    // by sector, not by slot.
    editor->close();
    EXPECT_EQ(state.map->SettlementName(4, 4), "Moor");
}

} // namespace
} // namespace orrelwick::testing
