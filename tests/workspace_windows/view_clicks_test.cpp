// Clicks on the sector view, the movement and horse counters, the lock and Unknowns to Water,
// driven through the main window's handlers.
#include "commands_fixture.h"

#include "import/turn_test_reports.h"
#include "model/map_file.h"
#include "model/text_rules.h"
#include "support/param_names.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <fstream>
#include <functional>
#include <ostream>
#include <utility>

namespace orrelwick::testing {
namespace {

// Mouse button codes as the handlers take them in their first argument; the pointer tests pass 0
// there for a move with no button down.
constexpr int Left = 1;
constexpr int Right = 2;

class ViewClicksTest : public CommandsTest {
protected:
    // Returned by reference so that a test can set a sector directly. Such a write goes round the
    // paint handler and therefore leaves MapModified and the read-out boxes alone.
    MapData& Map() { return *state.map; }
    // This and StepsText keep the text as it stands: a count above zero has a leading blank ("
    // 5"), a reset counter is a bare "0".
    std::string MpText() const { return window->mpcbox->text().toStdString(); }
    std::string StepsText() const { return window->txtTotalMPs->text().toStdString(); }
};

TEST_F(ViewClicksTest, RightClickPaintsWithTheBrushAndLeftClickHandsOver)
{
    // The icon index is zero-based, one below the terrain number, hence the - 1 at each brush
    // choice.
    window->iconselect_Click(TerrainForest - 1);
    ClickSector(Right, 4, 6);
    EXPECT_EQ(Map().Terrain(4, 6), TerrainForest);
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_EQ(state.HitCol, 4);
    EXPECT_EQ(state.HitRow, 6);

    ClickSector(Left, 4, 6);
    EXPECT_EQ(state.CurX, 4);
    EXPECT_EQ(state.CurY, 6);
    EXPECT_EQ(Map().Terrain(4, 6), TerrainForest);
}

TEST_F(ViewClicksTest, PlacingAVillageHandsTheNewNumberToTheSettlementEditor)
{
    // ClickSector names sectors of the map, not of the view: with the origin at 10, sector 12 lies
    // in the second visible column (12 - 10 = 2).
    state.ViewLeft = 10;
    window->iconselect_Click(TerrainVillage - 1);
    ClickSector(Right, 12, 3);
    EXPECT_EQ(Map().SettAt(12, 3), 1);
    EXPECT_EQ(Map().SettlementName(12, 3), "Un-named");
    EXPECT_EQ(state.CurSett, 1);
    EXPECT_EQ(state.CurShop, 20);
    EXPECT_EQ(state.CurX, 12);
}

TEST_F(ViewClicksTest, NothingPaintsWhileLockedOrBusyOrOffTheCells)
{
    window->iconselect_Click(TerrainWater - 1);
    // Only the check box is touched; its change signal carries the lock into the state that the
    // paint handler looks at.
    window->chkLocked->setChecked(true);
    ClickSector(Right, 2, 2);
    EXPECT_EQ(Map().Terrain(2, 2), TerrainUnknown);
    EXPECT_EQ(state.MapModified, 0);
    Map().Terrain(3, 3) = TerrainCity;  // the editors still open on a locked map
    ClickSector(Left, 3, 3);
    EXPECT_EQ(state.CurX, 3);
    EXPECT_EQ(state.CurShop, 20);
    window->chkLocked->setChecked(false);

    // Busy blocks painting independently of the lock, which is off again here. The same sector (2,
    // 2) serves both checks, so it must still be Unknown.
    state.Busy = 1;
    ClickSector(Right, 2, 2);
    EXPECT_EQ(Map().Terrain(2, 2), TerrainUnknown);
    state.Busy = 0;

    // Below the last whole row of cells.
    window->Picture1_MouseDown(Right, 0, 3, state.ViewRows * 16 + 2);
    // Picture1_Click takes no position and works from the press before it, so the two calls belong
    // together in this order. That press was two pixels into row ViewRows + 1 and in column 1, the
    // sector checked next.
    window->Picture1_Click();
    EXPECT_EQ(Map().Terrain(1, state.ViewRows + 1), TerrainUnknown);
    EXPECT_EQ(state.MapModified, 0);
}

// The lock shows in three places: the state, the check box and the menu item. Switching either
// control has to bring the other two along, so both directions are tried.
TEST_F(ViewClicksTest, TheLockControlsStayInStep)
{
    window->chkLocked->setChecked(true);
    EXPECT_EQ(state.MapLocked, 1);
    EXPECT_TRUE(window->mnuEditLock->isChecked());

    // Calling the menu handler toggles the current lock rather than setting it: on to off here,
    // off to on in the second call.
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
    // No answer is scripted, which the prompt treats as No; the question is still recorded, but
    // the terrain stays.
    window->mnuEditWater_Click();  // No
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Really convert all Unknowns to Water? Irreversible!");
    EXPECT_EQ(prompts.messages[0].title, "Sure?");
    EXPECT_EQ(prompts.messages[0].icon, Icon::Question);
    EXPECT_EQ(Map().Terrain(1, 1), TerrainUnknown);

    window->chkLocked->setChecked(true);  // the lock does not stop it
    // One Yes for each of the two runs that follow, since the question comes even when no Unknown
    // is left.
    prompts.answers = {Answer::Yes, Answer::Yes};
    window->mnuEditWater_Click();
    EXPECT_EQ(Map().Terrain(1, 1), TerrainWater);
    EXPECT_EQ(state.MapModified, 1);
    EXPECT_EQ(window->txtStatus->text(), "");

    // Cleared by hand so that the last run shows whether a conversion that finds nothing sets the
    // flag again.
    state.MapModified = 0;
    window->mnuEditWater_Click();  // nothing left to convert
    EXPECT_EQ(state.MapModified, 0);
}

TEST_F(ViewClicksTest, ReadOutShowsTheSectorUnderThePointer)
{
    Map().Terrain(3, 2) = TerrainHill;
    // The blanks at both ends are there to be trimmed: the box shows "a note", while the map keeps
    // its own text.
    Map().SectorNote(3, 2) = " a note ";
    window->Picture1_MouseMove(0, 0, 2 * 16 + 5, 16 + 5);
    EXPECT_EQ(window->Xbox->text(), "3");
    EXPECT_EQ(window->Ybox->text(), "2");
    EXPECT_EQ(window->terbox->text(), "Hill");
    EXPECT_EQ(window->mpbox->text(), "6");
    EXPECT_EQ(window->txtNoteBox->toPlainText(), "a note");

    // Pixel (5, 5) is sector (1, 1), so a read-out that took this move would change the 3 to 1.
    // The move below the last row is in column 1 too and would show up the same way.
    window->Picture1_MouseMove(1, 0, 5, 5);  // a button held: no read-out
    EXPECT_EQ(window->Xbox->text(), "3");
    window->Picture1_MouseMove(0, 0, 5, state.ViewRows * 16 + 3);  // off the cells: the last sector
    EXPECT_EQ(window->Xbox->text(), "3");
}

// How often each read-out box was set since the counting began.
struct ReadoutSets {
    int note = 0;
    int x = 0;
    int terrain = 0;
};

// Adds counters to the view tests, so that setting a box again can be told from leaving it alone.
class ReadoutTest : public ViewClicksTest {
protected:
    ReadoutSets sets;

    void SetUp() override
    {
        // The base set-up comes before the connections, so box changes made while it runs stay out
        // of the counts.
        ViewClicksTest::SetUp();
        QObject::connect(window->txtNoteBox, &QPlainTextEdit::textChanged, [this] { ++sets.note; });
        QObject::connect(window->Xbox, &QLineEdit::textChanged, [this] { ++sets.x; });
        QObject::connect(window->terbox, &QLineEdit::textChanged, [this] { ++sets.terrain; });
    }
    // The pointer over sector (x, y) of the view at origin 0, 0; `nudge` moves it inside the cell.
    void MoveOver(int x, int y, int nudge = 0) { window->Picture1_MouseMove(0, 0, (x - 1) * 16 + 2 + nudge, (y - 1) * 16 + 2 + nudge); }
    std::string Note() const { return window->txtNoteBox->toPlainText().toStdString(); }
    std::string Terrain() const { return window->terbox->text().toStdString(); }
};

TEST_F(ReadoutTest, BoxesAreSetWhenTheSectorChangesAndNotAgainForTheSameSector)
{
    Map().SectorNote(3, 2) = std::string(300000, 'x');
    Map().SectorNote(4, 2) = "a camp";
    Map().Terrain(4, 2) = TerrainHill;
    MoveOver(3, 2);
    EXPECT_EQ(sets.note, 1);
    EXPECT_EQ(sets.x, 1);
    // Sector 3 begins at pixel 32, so these moves reach from 35 to 39, all within the 16-pixel
    // cell. A nudge above 13 would cross into the next one.
    for (int nudge = 1; nudge <= 5; ++nudge)
        MoveOver(3, 2, nudge);
    window->Picture1_MouseMove(0, 0, 5, state.ViewRows * 16 + 3);  // off the cells: still that sector
    EXPECT_EQ(sets.note, 1);
    EXPECT_EQ(sets.x, 1);
    EXPECT_EQ(sets.terrain, 1);

    // Two moves over the new sector raise each count by one only: the first sets the boxes, the
    // second finds the sector unchanged.
    MoveOver(4, 2);
    MoveOver(4, 2, 3);
    EXPECT_EQ(sets.note, 2);
    EXPECT_EQ(sets.x, 2);
    EXPECT_EQ(sets.terrain, 2);
    EXPECT_EQ(Note(), "a camp");
    EXPECT_EQ(Terrain(), "Hill");
}

TEST_F(ReadoutTest, FollowsAPaintAndAnEditOfTheSectorUnderThePointer)
{
    Map().SectorNote(3, 2) = "old";
    MoveOver(3, 2);
    window->iconselect_Click(TerrainForest - 1);
    // The pointer does not move after the paint, so the boxes can only be right if painting itself
    // brings them up to date.
    ClickSector(Right, 3, 2);
    EXPECT_EQ(Terrain(), "Forest");
    // The expected cost comes from the table row of the current mount, as the read-out depends on
    // mount and terrain together.
    EXPECT_EQ(window->mpbox->text().toStdString(), std::to_string(MoveCost[state.CurrentMount][TerrainForest]));

    // The note editor redraws the view when it stores a changed note.
    Map().SectorNote(3, 2) = "new";
    // Writing the note into the map tells the window nothing; the redraw is what refreshes the
    // box, although the pointer is still on the same sector.
    window->RedrawView();
    EXPECT_EQ(Note(), "new");
    // Taken after the redraw, so that only the move inside the cell is measured, whatever the
    // paint and the redraw added.
    const int noteSets = sets.note;
    MoveOver(3, 2, 4);
    EXPECT_EQ(sets.note, noteSets);
}

// One command that replaces or changes the map. The callback gets the folder for the files it
// needs, queues the file dialog's answer and then runs the command.
struct ReplaceCase {
    const char* name;
    std::function<void(frmMain&, ScriptedPrompts&, const std::string& folder)> replace;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in place
// of the bytes of the struct.
void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

// ReadoutTest already derives from the googletest Test class, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class MapReplacedTest : public ReadoutTest, public ::testing::WithParamInterface<ReplaceCase> {};

// A map file whose sector (5, 5) is Forest with a note.
std::string SavedMap(const std::string& folder)
{
    // A separate map, so that preparing the file leaves the one shown in the window untouched.
    MapData map;
    map.Terrain(5, 5) = TerrainForest;
    map.SectorNote(5, 5) = "from the file";
    const std::string file = folder + "/other.tbm";
    // An empty result means the file was written. EXPECT is used because ASSERT works only in
    // functions returning void.
    EXPECT_FALSE(SaveMapFile(map, file).has_value());
    return file;
}

// The pointer rests on (5, 5) and does not move again, so each command has to refresh the boxes
// itself. Comparing them with the map as it then stands lets one body serve all the commands.
TEST_P(MapReplacedTest, ShowsTheNewMapsSectorAtOnce)
{
    Map().SectorNote(5, 5) = "before";
    Map().Terrain(5, 5) = TerrainHill;
    MoveOver(5, 5);
    const std::pair<std::string, std::string> before{Note(), Terrain()};
    GetParam().replace(*window, prompts, state.AppPath);
    EXPECT_EQ(Note(), Map().SectorNote(5, 5));
    EXPECT_EQ(Terrain(), TerrainName[Map().Terrain(5, 5)]);
    // Guards against a command that changed nothing, for which the two comparisons above would
    // hold trivially. A difference in either note or terrain is enough.
    EXPECT_NE(std::make_pair(Note(), Terrain()), before);
}

const ReplaceCase replaceCases[] = {
    {"New", [](frmMain& w, ScriptedPrompts&, const std::string&) { w.cmdNew_Click(); }},
    {"Open",
     [](frmMain& w, ScriptedPrompts& p, const std::string& folder) {
         p.files = {SavedMap(folder)};
         w.mnuFileOpen_Click();
     }},
    {"Merge",
     [](frmMain& w, ScriptedPrompts& p, const std::string& folder) {
         // A merge fills only what is empty.
         w.State().map->SectorNote(5, 5).clear();
         // Unknown counts as empty terrain. With the Hill left in place the merge would not bring
         // in the file's Forest.
         w.State().map->Terrain(5, 5) = TerrainUnknown;
         p.files = {SavedMap(folder)};
         w.mnuFileMerge_Click();
     }},
    {"ImportWithoutAMapWindow",
     [](frmMain& w, ScriptedPrompts& p, const std::string& folder) {
         // A report without a map window redraws nothing; the read-out is brought up to date
         // all the same (here with a note changed before the import started).
         const std::string report = folder + "/turn.htm";
         // The temporary stream closes at the end of this statement, so the report is completely
         // on disk before the command opens it.
         std::ofstream(report, std::ios::binary) << Report({"a line"});
         p.files = {report};
         w.State().map->SectorNote(5, 5) = "changed while importing";
         w.mnuFileImport_Click();
     }},
    {"Import",
     [](frmMain& w, ScriptedPrompts& p, const std::string& folder) {
         const std::string report = folder + "/turn.htm";
         std::ofstream(report, std::ios::binary) << Report(TableMapWindow(5, 5, {"Open"}));
         p.files = {report};
         w.mnuFileImport_Click();
     }},
};

// The last argument makes the test names, which googletest requires to be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(Commands, MapReplacedTest, ::testing::ValuesIn(replaceCases), CaseName<ReplaceCase>);

TEST_F(ViewClicksTest, MovementModeWalksAndCopiesTheOrders)
{
    window->chkMovement->setChecked(true);
    EXPECT_EQ(state.MovementMode, 1);
    EXPECT_TRUE(window->mnuEditMovement->isChecked());

    Map().Terrain(5, 1) = TerrainForest;
    // The first click only sets the starting sector: it costs nothing and is not a step. The nine
    // clicks from x = 2 to 10 then give 9 steps.
    ClickSector(Left, 1, 1);
    EXPECT_EQ(MpText(), "0");
    EXPECT_EQ(StepsText(), "0");
    for (int x = 2; x <= 10; ++x)
        ClickSector(Left, x, 1);
    EXPECT_EQ(MpText(), " 5");
    EXPECT_EQ(StepsText(), " 9");
    EXPECT_EQ(Map().Terrain(2, 1), TerrainUnknown);  // no painting in movement mode

    window->cmdMPCommandClipboard_Click();
    // Each 3 is one step towards higher x. An order holds at most eight steps, so nine become 8 +
    // 1 on two lines.
    EXPECT_EQ(clipboard.contents, "M 33333333\r\nM 3");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "You moved 9 sectors, using 2 orders.\r\n"));

    // In movement mode a right click takes back a step instead of painting. The pointer is at (15,
    // 15), yet (10, 1), the end of the walk, is what goes.
    ClickSector(Right, 15, 15);  // removes the last step wherever the pointer is
    EXPECT_EQ(state.FootCount(10, 1), 0);
    EXPECT_EQ(StepsText(), " 8");
    window->Picture1_MouseDown(Right, 0, 3, state.ViewRows * 16 + 2);  // also off the cells
    window->Picture1_Click();
    EXPECT_EQ(state.FootCount(9, 1), 0);
    EXPECT_EQ(StepsText(), " 7");

    // Switching off clears the footprints, the stored path and both counters, so a later walk
    // starts from nothing.
    window->mnuEditMovement_Click();  // off: the walk goes
    EXPECT_FALSE(window->chkMovement->isChecked());
    EXPECT_EQ(state.MovementMode, 0);
    EXPECT_EQ(state.FootCount(1, 1), 0);
    EXPECT_EQ(state.PathX(0), 0);
    EXPECT_EQ(MpText(), "0");
    EXPECT_EQ(StepsText(), "0");

    clipboard.contents = "kept";
    window->cmdMPCommandClipboard_Click();  // counter off: nothing at all
    EXPECT_EQ(clipboard.contents, "kept");
    EXPECT_EQ(prompts.messages.size(), 1u);
}

// With the counter on, copying goes ahead even without a walk: the old clipboard text is replaced
// by an empty one and the message says so. With the counter off neither happens.
TEST_F(ViewClicksTest, AnEmptyWalkEmptiesTheClipboardWithItsMessage)
{
    window->mnuEditMovement_Click();
    EXPECT_TRUE(window->chkMovement->isChecked());
    clipboard.contents = "old";
    window->cmdMPCommandClipboard_Click();
    EXPECT_EQ(clipboard.contents, "");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(BeginsWith(prompts.messages[0].text, "No orders were copied to your clipboard. \r\n"));
}

// The walk is clicked once, and every later total comes from recounting the stored path when the
// mount in force changes.
TEST_F(ViewClicksTest, MountsAndTheHorseCounterRecountTheWalk)
{
    Map().Terrain(2, 2) = TerrainHill;
    window->chkMovement->setChecked(true);
    ClickSector(Left, 1, 1);
    ClickSector(Left, 2, 2);
    EXPECT_EQ(MpText(), " 6");

    // The horse counter is still off at this point, so the choice takes effect only when the box
    // is checked on the next line.
    window->mnuMules_Click();
    window->chkHorses->setChecked(true);
    EXPECT_EQ(state.CurrentMount, Mules);
    EXPECT_EQ(MpText(), " 2");
    window->mnuDrafts_Click();
    EXPECT_TRUE(window->mnuDrafts->isChecked());
    EXPECT_FALSE(window->mnuMules->isChecked());
    // Drafts cost as much on this Hill as going on foot, so the total alone would not show which
    // is in force; the menu marks above do.
    EXPECT_EQ(MpText(), " 6");
    window->chkHorses->setChecked(false);
    EXPECT_EQ(state.CurrentMount, NoMount);
    EXPECT_EQ(MpText(), " 6");

    // With the horse counter off, a mount waits until it is switched on.
    window->mnuFlying_Click();
    EXPECT_EQ(state.CurrentMount, NoMount);
    EXPECT_EQ(MpText(), " 6");
    window->chkHorses->setChecked(true);
    EXPECT_EQ(state.CurrentMount, Flying);
    EXPECT_EQ(MpText(), " 2");
}

} // namespace
} // namespace orrelwick::testing
