// Clicks on the sector view, the movement and horse counters, the lock and Unknowns to Water,
// driven through the main window's handlers.
#include "commands_fixture.h"

#include "model/text_rules.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace orrelwick::testing {
namespace {

// Button codes as the picture's mouse handlers take them.
constexpr int Left = 1;
constexpr int Right = 2;

class ViewClicksTest : public CommandsTest {
protected:
    MapData& map() { return *state.map; }
    // The text is returned untrimmed, because the leading space of a counted total is part of what
    // the tests compare.
    std::string mpText() const { return window->mpcbox->text().toStdString(); }
    std::string stepsText() const { return window->txtTotalMPs->text().toStdString(); }
};

TEST_F(ViewClicksTest, RightClickPaintsWithTheBrushAndLeftClickHandsOver)
{
    // The brush icons count from 0 while terrain codes count from 1 here, hence the subtraction.
    window->iconselect_Click(TerrainForest - 1);
    clickSector(Right, 4, 6);
    EXPECT_EQ(map().Terrain(4, 6), TerrainForest);
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_EQ(state.HitCol, 4);
    EXPECT_EQ(state.HitRow, 6);

    // The left click opens an editor for the sector and must not paint, although the forest brush
    // is still chosen.
    clickSector(Left, 4, 6);
    EXPECT_EQ(state.CurX, 4);
    EXPECT_EQ(state.CurY, 6);
    EXPECT_EQ(map().Terrain(4, 6), TerrainForest);
}

TEST_F(ViewClicksTest, PlacingAVillageHandsTheNewNumberToTheSettlementEditor)
{
    // clickSector takes map coordinates, so with the view moved by 10 the click on x = 12 falls in
    // the view's second column. The map has no settlements yet, so the new one gets number 1.
    state.ViewLeft = 10;
    window->iconselect_Click(TerrainVillage - 1);
    clickSector(Right, 12, 3);
    EXPECT_EQ(map().SettAt(12, 3), 1);
    EXPECT_EQ(map().SettlementName(12, 3), "Un-named");
    EXPECT_EQ(state.CurSett, 1);
    EXPECT_EQ(state.CurShop, 20);
    EXPECT_EQ(state.CurX, 12);
}

TEST_F(ViewClicksTest, NothingPaintsWhileLockedOrBusyOrOffTheCells)
{
    window->iconselect_Click(TerrainWater - 1);
    // The lock refuses the paint before the modified flag is set, unlike a declined overwrite,
    // which sets it.
    window->chkLocked->setChecked(true);
    clickSector(Right, 2, 2);
    EXPECT_EQ(map().Terrain(2, 2), TerrainUnknown);
    EXPECT_EQ(state.MapModified, 0);
    map().Terrain(3, 3) = TerrainCity;  // the editors still open on a locked map
    clickSector(Left, 3, 3);
    EXPECT_EQ(state.CurX, 3);
    EXPECT_EQ(state.CurShop, 20);
    window->chkLocked->setChecked(false);

    state.Busy = 1;
    clickSector(Right, 2, 2);
    EXPECT_EQ(map().Terrain(2, 2), TerrainUnknown);
    // Lock and busy flag are both off again, so only the position can stop the next click.
    state.Busy = 0;

    // Below the last whole row of cells.
    window->Picture1_MouseDown(Right, 0, 3, state.ViewRows * 16 + 2);
    // A press and a click are sent to the handlers by hand, since this point belongs to no sector
    // that clickSector could be given.
    window->Picture1_Click();
    EXPECT_EQ(map().Terrain(1, state.ViewRows + 1), TerrainUnknown);
    EXPECT_EQ(state.MapModified, 0);
}

// The lock lives in three places: the state, the check box and the menu item. A change through
// either control must reach the other two, and using the menu twice must return to the locked
// state.
TEST_F(ViewClicksTest, TheLockControlsStayInStep)
{
    window->chkLocked->setChecked(true);
    EXPECT_EQ(state.MapLocked, 1);
    EXPECT_TRUE(window->mnuEditLock->isChecked());

    window->mnuEditLock_Click();
    EXPECT_EQ(state.MapLocked, 0);
    EXPECT_FALSE(window->mnuEditLock->isChecked());
    EXPECT_FALSE(window->chkLocked->isChecked());

    window->mnuEditLock_Click();
    EXPECT_EQ(state.MapLocked, 1);
    EXPECT_TRUE(window->chkLocked->isChecked());
}

TEST_F(ViewClicksTest, UnknownsToWaterAsksAndMarksTheMapOnlyWhenItChangedIt)
{
    // No answer is queued, so the scripted prompts reply No and the map stays as it was.
    window->mnuEditWater_Click();  // No
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Really convert all Unknowns to Water? Irreversible!");
    EXPECT_EQ(prompts.messages[0].title, "Sure?");
    EXPECT_EQ(prompts.messages[0].icon, Icon::Question);
    EXPECT_EQ(map().Terrain(1, 1), TerrainUnknown);

    window->chkLocked->setChecked(true);  // the lock does not stop it
    // Two answers are queued because the question is asked again on the later click, even with
    // nothing left to convert.
    prompts.answers = {Answer::Yes, Answer::Yes};
    window->mnuEditWater_Click();
    EXPECT_EQ(map().Terrain(1, 1), TerrainWater);
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_EQ(window->txtStatus->text(), "");

    // The flag is cleared first, so that it can only be set again by the second conversion.
    state.MapModified = 0;
    window->mnuEditWater_Click();  // nothing left to convert
    EXPECT_EQ(state.MapModified, 0);
}

TEST_F(ViewClicksTest, ReadOutShowsTheSectorUnderThePointer)
{
    map().Terrain(3, 2) = TerrainHill;
    map().SectorNote(3, 2) = " a note ";
    // With 16-pixel cells, x = 37 falls in column 3 and y = 21 in row 2. The hill costs 6 because
    // no mount is chosen.
    window->Picture1_MouseMove(0, 0, 2 * 16 + 5, 16 + 5);
    EXPECT_EQ(window->Xbox->text(), "3");
    EXPECT_EQ(window->Ybox->text(), "2");
    EXPECT_EQ(window->terbox->text(), "Hill");
    EXPECT_EQ(window->mpbox->text(), "6");
    EXPECT_EQ(window->txtNoteBox->toPlainText(), "a note");

    // This point lies over column 1, so a 3 that stays in the box proves that the move was
    // ignored. The move off the cells below works the same way.
    window->Picture1_MouseMove(1, 0, 5, 5);  // a button held: no read-out
    EXPECT_EQ(window->Xbox->text(), "3");
    window->Picture1_MouseMove(0, 0, 5, state.ViewRows * 16 + 3);  // off the cells: the last sector
    EXPECT_EQ(window->Xbox->text(), "3");
}

TEST_F(ViewClicksTest, MovementModeWalksAndCopiesTheOrders)
{
    window->chkMovement->setChecked(true);
    EXPECT_EQ(state.MovementMode, 1);
    EXPECT_TRUE(window->mnuEditMovement->isChecked());

    // The forest is the one sector on the walk with a cost; the Unknown ones cost 0. That is why
    // nine steps give a total of 5.
    map().Terrain(5, 1) = TerrainForest;
    clickSector(Left, 1, 1);
    // With only a start set, the counters show a plain "0" without the leading space that later
    // totals have.
    EXPECT_EQ(mpText(), "0");
    EXPECT_EQ(stepsText(), "0");
    for (int x = 2; x <= 10; ++x)
        clickSector(Left, x, 1);
    EXPECT_EQ(mpText(), " 5");
    EXPECT_EQ(stepsText(), " 9");
    EXPECT_EQ(map().Terrain(2, 1), TerrainUnknown);  // no painting in movement mode

    window->cmdMPCommandClipboard_Click();
    // Nine steps east are nine 3s, split after the eighth into a second order.
    EXPECT_EQ(clipboard.contents, "M 33333333\r\nM 3");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "You moved 9 sectors, using 2 orders.\r\n"));

    // Removal works from the end of the walk and ignores the sector clicked, here one that was
    // never walked.
    clickSector(Right, 15, 15);  // removes the last step wherever the pointer is
    EXPECT_EQ(state.FootCount(10, 1), 0);
    EXPECT_EQ(stepsText(), " 8");
    // A painting click outside the cells is refused, but removing a step needs no sector and must
    // still work there.
    window->Picture1_MouseDown(Right, 0, 3, state.ViewRows * 16 + 2);  // also off the cells
    window->Picture1_Click();
    EXPECT_EQ(state.FootCount(9, 1), 0);
    EXPECT_EQ(stepsText(), " 7");

    // Switching the mode off clears the footprints and the start as well as the totals, so a later
    // walk begins afresh.
    window->mnuEditMovement_Click();  // off: the walk goes
    EXPECT_FALSE(window->chkMovement->isChecked());
    EXPECT_EQ(state.MovementMode, 0);
    EXPECT_EQ(state.FootCount(1, 1), 0);
    EXPECT_EQ(state.PathX(0), 0);
    EXPECT_EQ(mpText(), "0");
    EXPECT_EQ(stepsText(), "0");

    clipboard.contents = "kept";
    // The mode is checked before anything else: the clipboard keeps its text and the message count
    // stays at 1.
    window->cmdMPCommandClipboard_Click();  // counter off: nothing at all
    EXPECT_EQ(clipboard.contents, "kept");
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(ViewClicksTest, AnEmptyWalkEmptiesTheClipboardWithItsMessage)
{
    window->mnuEditMovement_Click();
    EXPECT_TRUE(window->chkMovement->isChecked());
    clipboard.contents = "old";
    // The counter is on but has no walk, so the empty order text is still copied and replaces the
    // old contents. This differs from the counter being off, where the clipboard is left alone.
    window->cmdMPCommandClipboard_Click();
    EXPECT_EQ(clipboard.contents, "");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "No orders were copied to your clipboard. \r\n"));
}

TEST_F(ViewClicksTest, MountsAndTheHorseCounterRecountTheWalk)
{
    map().Terrain(2, 2) = TerrainHill;
    window->chkMovement->setChecked(true);
    clickSector(Left, 1, 1);
    clickSector(Left, 2, 2);
    EXPECT_EQ(mpText(), " 6");

    // Choosing mules before the horse counter is on has no effect by itself; checking the box
    // applies the choice and recounts the hill from 6 to 2.
    window->mnuMules_Click();
    window->chkHorses->setChecked(true);
    EXPECT_EQ(state.CurrentMount, Mules);
    EXPECT_EQ(mpText(), " 2");
    // With the counter on, a new mount applies at once and the menu marks move with it.
    window->mnuDrafts_Click();
    EXPECT_TRUE(window->mnuDrafts->isChecked());
    EXPECT_FALSE(window->mnuMules->isChecked());
    EXPECT_EQ(mpText(), " 6");
    window->chkHorses->setChecked(false);
    // Drafts and no mount both cost 6 on a hill, so the total cannot tell them apart and the mount
    // is checked as well.
    EXPECT_EQ(state.CurrentMount, NoMount);
    EXPECT_EQ(mpText(), " 6");

    // With the horse counter off, a mount waits until it is switched on.
    window->mnuFlying_Click();
    EXPECT_EQ(state.CurrentMount, NoMount);
    EXPECT_EQ(mpText(), " 6");
    window->chkHorses->setChecked(true);
    EXPECT_EQ(state.CurrentMount, Flying);
    EXPECT_EQ(mpText(), " 2");
}

} // namespace
} // namespace orrelwick::testing
