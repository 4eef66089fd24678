/*
 * Checks the movement planner, which keeps a walk in the application state as a start in slot 0
 * followed by steps, with running totals and a footprint count per sector. Tests add and remove
 * sectors through the planner's functions and then read those shared fields directly. Later tests
 * turn a finished walk into direction digits, order lines and the message shown to the user. Since
 * the totals are stored, a change of mount or terrain shows up only after a recount.
 */
#include "workspace/movement_planner.h"

#include "support/param_names.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orrelwick {
namespace {

using Walk = std::vector<std::pair<int, int>>;

class MovementPlannerTest : public ::testing::Test {
protected:
    AppState state;

    // On an empty path the first sector becomes the start and the rest become steps, so a list of
    // n sectors gives n - 1 steps.
    void WalkAlong(const Walk& sectors)
    {
        for (const auto& [x, y] : sectors)
            AddPathSector(state, x, y);
    }
};

TEST_F(MovementPlannerTest, LeftClicksSetTheStartThenAddStepsWithTheirCosts)
{
    state.map->Terrain(5, 5) = TerrainHill;
    state.map->Terrain(6, 5) = TerrainRoad;
    state.CurrentMount = Mules;

    // The start costs nothing. With mules the hill then adds 2 and the road 3, and slot 2 holds
    // the second step because slot 0 is the start.
    EXPECT_EQ(AddPathSector(state, 4, 4), PathEdit::StartSet);
    EXPECT_EQ(state.PathMP, 0);
    EXPECT_EQ(state.PathSteps, 0);
    EXPECT_EQ(AddPathSector(state, 5, 5), PathEdit::StepAdded);
    EXPECT_EQ(AddPathSector(state, 6, 5), PathEdit::StepAdded);
    EXPECT_EQ(state.PathMP, 2 + 3);
    EXPECT_EQ(state.PathSteps, 2);
    EXPECT_EQ(state.FootCount(4, 4), 1);
    EXPECT_EQ(state.FootCount(5, 5), 1);
    EXPECT_EQ(state.PathX(2), 6);
}

TEST_F(MovementPlannerTest, ASectorWalkedTwiceCountsTwoFootprints)
{
    WalkAlong({{10, 10}, {11, 10}, {10, 10}});
    EXPECT_EQ(state.FootCount(10, 10), 2);
    EXPECT_EQ(state.FootCount(11, 10), 1);
}

TEST_F(MovementPlannerTest, AFullPathTakesNoFurtherStep)
{
    // The loop sets the start and then fills the 100 step slots. Columns wrap from 50 back to 1,
    // which also shows that steps need not be adjacent.
    for (int i = 0; i <= MaxPathSlot; ++i)
        AddPathSector(state, 1 + i % 50, 1);
    EXPECT_EQ(state.PathSteps, 100);
    EXPECT_EQ(AddPathSector(state, 100, 100), PathEdit::None);
    // This sector was never walked before, so a zero count proves that the refused step left no
    // footprint behind.
    EXPECT_EQ(state.FootCount(100, 100), 0);
    EXPECT_EQ(state.PathSteps, 100);
}

TEST_F(MovementPlannerTest, RightClicksRemoveFromTheEndDownToTheStartThenNothing)
{
    state.map->Terrain(2, 1) = TerrainForest;  // 5 without a mount
    WalkAlong({{1, 1}, {2, 1}, {3, 1}});
    // A step's cost is not remembered. Removal subtracts what the sector costs now, so a terrain
    // change in between makes the total drift, even below zero.
    state.map->Terrain(3, 1) = TerrainDesert;  // removal uses today's terrain: 5

    EXPECT_EQ(RemoveLastPathSector(state), PathEdit::StepRemoved);
    EXPECT_EQ(state.PathMP, 0);  // 5 + 0 (Unknown when added) - 5
    EXPECT_EQ(RemoveLastPathSector(state), PathEdit::StepRemoved);
    // The forest step takes off 5 from a total that is already 0. The start is still in place here
    // and needs one more removal.
    EXPECT_EQ(state.PathMP, -5);
    EXPECT_EQ(state.PathSteps, 0);
    EXPECT_EQ(RemoveLastPathSector(state), PathEdit::StartRemoved);
    EXPECT_EQ(state.FootCount(1, 1), 0);
    EXPECT_EQ(RemoveLastPathSector(state), PathEdit::None);
}

TEST_F(MovementPlannerTest, ANewStartEmptiesTheOldStepsAndTotals)
{
    WalkAlong({{1, 1}, {2, 2}});
    // A zero in slot 0 means there is no start, so the next sector becomes one even though slot 1
    // still holds a step. The 9 stands for a stale total that must be reset too.
    state.PathX(0) = 0;  // as if the start alone had been removed
    state.PathY(0) = 0;
    state.PathMP = 9;
    EXPECT_EQ(AddPathSector(state, 7, 7), PathEdit::StartSet);
    EXPECT_EQ(state.PathX(1), 0);
    EXPECT_EQ(state.PathMP, 0);
    EXPECT_EQ(state.PathSteps, 0);
}

TEST_F(MovementPlannerTest, ClearPathRemovesEveryFootprint)
{
    WalkAlong({{10, 10}, {11, 10}, {10, 10}});
    ClearPath(state);
    EXPECT_EQ(state.FootCount(10, 10), 0);
    EXPECT_EQ(state.FootCount(11, 10), 0);
    EXPECT_EQ(state.PathX(0), 0);
    EXPECT_EQ(state.PathMP, 0);
    EXPECT_EQ(state.PathSteps, 0);
}

TEST_F(MovementPlannerTest, RecountFollowsTheMountAndTheTerrain)
{
    state.map->Terrain(2, 2) = TerrainHill;
    WalkAlong({{1, 1}, {2, 2}});
    struct Case {
        MountType mount;
        int mp;
    };
    // The one step goes onto a hill, so each total is simply that mount's hill cost. The mount is
    // assigned directly, which leaves the old total standing until the recount.
    for (const Case& c : {Case{Mules, 2}, Case{Drafts, 6}, Case{NoMount, 6}, Case{Arabians, 4}, Case{Flying, 2}}) {
        state.CurrentMount = c.mount;
        RecountPath(state);
        EXPECT_EQ(state.PathMP, c.mp) << c.mount;
        EXPECT_EQ(state.PathSteps, 1);
    }
    // Totals that are not negative get a leading space where the minus sign would stand.
    EXPECT_EQ(MovementTotalText(2), " 2");
    EXPECT_EQ(MovementTotalText(0), " 0");
    EXPECT_EQ(MovementTotalText(-5), "-5");
}

TEST_F(MovementPlannerTest, TerrainCodesBeyondTheTableCostNothing)
{
    // The cost lookup must check its range before indexing. The sector still counts as a step,
    // only without a cost.
    state.map->Terrain(2, 2) = 200;  // a map file may hold any byte
    WalkAlong({{1, 1}, {2, 2}});
    EXPECT_EQ(state.PathMP, 0);
    EXPECT_EQ(state.PathSteps, 1);
}

TEST(MountChoice, FirstCheckedMountWinsAndFlyingIsTheRest)
{
    // The arguments stand for Arabians, Mules and Drafts in that order. When several are checked
    // the earlier one wins, and no check at all means Flying.
    EXPECT_EQ(CheckedMount(true, true, false), Arabians);
    EXPECT_EQ(CheckedMount(false, true, true), Mules);
    EXPECT_EQ(CheckedMount(false, false, true), Drafts);
    EXPECT_EQ(CheckedMount(false, false, false), Flying);
}

TEST(DirectionDigits, EachDirectionAndTheSameSector)
{
    struct Case {
        int x, y;
        char digit;
    };
    // Digits run clockwise from 1 for a smaller y with the same x. Only the signs of the
    // differences matter, so 3 across and 10 down still gives 4. The same sector gives the
    // character with value 0, not the digit '0'.
    for (const Case& c : {Case{10, 9, '1'}, Case{11, 9, '2'}, Case{11, 10, '3'}, Case{11, 11, '4'},
                          Case{10, 11, '5'}, Case{9, 11, '6'}, Case{9, 10, '7'}, Case{9, 9, '8'},
                          Case{13, 20, '4'}, Case{10, 10, 0}})
        EXPECT_EQ(DirectionDigit(10, 10, c.x, c.y), c.digit) << c.x << "," << c.y;
}

struct OrdersCase {
    const char* name;
    Walk walk;
    const char* text;
    int digits;
    int lines;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// the struct. Failures then show the case's name and text instead of raw bytes.
void PrintTo(const OrdersCase& c, std::ostream* out) { *out << c.name << " \"" << c.text << "\""; }

class MovementOrdersTest : public ::testing::TestWithParam<OrdersCase> {};

TEST_P(MovementOrdersTest, Text)
{
    AppState state;
    for (const auto& [x, y] : GetParam().walk)
        AddPathSector(state, x, y);
    const MovementOrders orders = BuildMovementOrders(state);
    EXPECT_EQ(orders.text, GetParam().text);
    EXPECT_EQ(orders.digits, GetParam().digits);
    EXPECT_EQ(orders.lines, GetParam().lines);
}

// An order line holds at most eight digits, so nine steps need a second line with its own "M". A
// step onto the same sector adds no digit: (5,5), (6,5), (6,5), (6,6) gives 3 and 5 only.
INSTANTIATE_TEST_SUITE_P(
    Walks, MovementOrdersTest,
    ::testing::Values(
        OrdersCase{"ThreeSteps", {{10, 10}, {10, 9}, {11, 8}, {12, 8}}, "M 123", 3, 1},
        OrdersCase{"NineStepsEast",
                   {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}},
                   "M 33333333\r\nM 3", 9, 2},
        OrdersCase{"EightStepsFillOneLine",
                   {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}}, "M 33333333", 8, 1},
        OrdersCase{"RepeatedSectorGivesNoDigit", {{5, 5}, {6, 5}, {6, 5}, {6, 6}}, "M 35", 2, 1},
        OrdersCase{"StartOnly", {{5, 5}}, "", 0, 0},
        OrdersCase{"LongJump", {{10, 10}, {13, 20}}, "M 4", 1, 1}),
    testing::CaseName<OrdersCase>);

TEST(MovementOrdersMessage, BothTexts)
{
    EXPECT_EQ(MovementOrdersMessage({"", 0, 0}),
              "No orders were copied to your clipboard. \r\n"
              "Please select at least 1 movement square after the start square.");
    // The text holds a single digit while the counts say 9 and 2, which shows that the message
    // takes its numbers from the fields and does not count the text.
    EXPECT_EQ(MovementOrdersMessage({"M 3", 9, 2}),
              "You moved 9 sectors, using 2 orders.\r\n"
              "The necessary 'M' commands have been copied to the clipboard.\r\n"
              "You can now 'Paste' it to a turn or elsewhere.");
}

} // namespace
} // namespace orrelwick
