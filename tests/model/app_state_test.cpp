/*
 * Checks what emptying a map resets and what it spares, and how sector and settlement numbers are
 * bounded. FilledState puts a recognisable value into the tables and the editor's fields; a test
 * then runs ClearMapData or MakeStartupEmptyMap on that state and looks at the same cells again,
 * sharing ExpectSectorsEmpty for the sectors. The two calls differ in reach, so a value one must
 * reset may be one the other must keep. The last two tests need no filled state: one reads a fresh
 * AppState and the constant tables, the other the range checks.
 */
#include "model/app_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

using namespace orrelwick;

namespace {

// A state with something in every table the new map touches, and in what it must leave alone.
std::unique_ptr<AppState> FilledState()
{
    auto state = std::make_unique<AppState>();
    MapData& m = *state->map;
    m.GameNumber = 12;
    // The sectors are (1, 200), (100, 101) and (200, 1), so each coordinate meets both ends of its
    // range and a clearing loop that stops one short on either axis leaves a filled cell behind.
    // ExpectSectorsEmpty walks the same three; change both lists together.
    for (int i : {1, 100, 200}) {
        m.Terrain(i, 201 - i) = TerrainCity;
        m.SectorNote(i, 201 - i) = "note";
        m.SettAt(i, 201 - i) = 7;
        m.SettlementName(i, 201 - i) = "Harn";
        state->FootCount(i, 201 - i) = 2;
    }
    for (int n : {0, 1, 160}) {
        m.SettUsed(n) = 1;
        m.SettX(n) = 5;
        m.SettY(n) = 6;
        m.CityState(n) = "League";
        for (int k : {0, 110}) {
            m.ShopName(n, k) = "Shop";
            m.ItemName(n, k, 1) = "Rope";
            m.ItemNumber(n, k, 20) = "12";
            m.ItemCost(n, k, 20) = "3";
        }
    }
    for (int d : {0, 1, 200}) {
        m.DungeonName(d) = "Pit";
        m.DungeonLevels(d) = 3;
        m.DungeonLevelMap(d, 1) = "##";
        m.DungeonRoomData(d, 10) = "room";
    }
    state->ItemTable(100) = "kept";
    // Slots 100 and 101 stand on either side of the line ClearMapData draws in this table: 100 has
    // to survive, 101 has to go.
    state->ItemTable(101) = "cleared";
    state->ItemTable(1001) = "cleared";
    state->CurrentFile = "/maps/a.tbm";
    state->CurrentDungeon = 4;
    state->DungeonWindowOpen = 1;
    state->ItemSlotsUsed = 5;
    state->OrigSettNum = 3;
    state->CurShop = 9;
    state->CurX = 1;
    state->CurY = 2;
    state->CurSett = 3;
    // Left alone by the new map:
    state->MapModified = 1;
    state->MapLocked = 1;
    state->options.GraphicsSet = "pelko_set";
    state->ViewLeft = 40;
    state->ViewTop = 50;
    state->PathX(0) = 9;
    state->PathX(1) = 10;
    state->PathY(100) = 11;
    state->PathMP = 8;
    state->PathSteps = 2;
    state->MovementMode = 1;
    state->CurrentMount = Flying;
    return state;
}

void ExpectSectorsEmpty(const AppState& state)
{
    const MapData& m = *state.map;
    for (int i : {1, 100, 200}) {
        // An emptied sector goes back to TerrainUnknown, not to 0, which is the value the unused
        // index 0 holds.
        EXPECT_EQ(m.Terrain(i, 201 - i), TerrainUnknown);
        EXPECT_EQ(m.SectorNote(i, 201 - i), "");
        EXPECT_EQ(m.SettAt(i, 201 - i), 0);
        EXPECT_EQ(m.SettlementName(i, 201 - i), "");
        EXPECT_EQ(state.FootCount(i, 201 - i), 0);
    }
}

} // namespace

TEST(NewMap, EmptiesTheMapDataAndKeepsTheRest)
{
    auto state = FilledState();
    ClearMapData(*state);
    ExpectSectorsEmpty(*state);
    const MapData& m = *state->map;
    EXPECT_EQ(m.GameNumber, 0);
    for (int n : {1, 160}) {
        EXPECT_EQ(m.SettUsed(n), 0);
        EXPECT_EQ(m.SettX(n), 0);
        EXPECT_EQ(m.SettY(n), 0);
        EXPECT_EQ(m.CityState(n), "");
        for (int k : {0, 110}) {
            EXPECT_EQ(m.ShopName(n, k), "");
            EXPECT_EQ(m.ItemName(n, k, 1), "");
            EXPECT_EQ(m.ItemNumber(n, k, 20), "");
            EXPECT_EQ(m.ItemCost(n, k, 20), "");
        }
    }
    // Settlement 0 is the editor's working record and stays; dungeon slot 0 is cleared.
    EXPECT_EQ(m.SettUsed(0), 1);
    EXPECT_EQ(m.CityState(0), "League");
    EXPECT_EQ(m.ShopName(0, 110), "Shop");
    EXPECT_EQ(m.ItemName(0, 0, 1), "Rope");
    for (int d : {0, 1, 200}) {
        EXPECT_EQ(m.DungeonName(d), "");
        EXPECT_EQ(m.DungeonLevels(d), 0);
        EXPECT_EQ(m.DungeonLevelMap(d, 1), "");
        EXPECT_EQ(m.DungeonRoomData(d, 10), "");
    }
    EXPECT_EQ(state->ItemTable(100), "kept");
    EXPECT_EQ(state->ItemTable(101), "");
    EXPECT_EQ(state->ItemTable(1001), "");
    EXPECT_EQ(state->CurrentFile, "");
    EXPECT_EQ(state->CurrentDungeon, 0);
    EXPECT_EQ(state->DungeonWindowOpen, 0);
    EXPECT_EQ(state->ItemSlotsUsed, 0);
    EXPECT_EQ(state->OrigSettNum, 0);
    EXPECT_EQ(state->CurShop, 0);
    EXPECT_EQ(state->CurX, 0);
    EXPECT_EQ(state->CurY, 0);
    EXPECT_EQ(state->CurSett, 0);

    // MapModified survives as 1, so a caller that wants the emptied map to count as unmodified has
    // to reset it separately.
    EXPECT_EQ(state->MapModified, 1);
    EXPECT_EQ(state->MapLocked, 1);
    EXPECT_EQ(state->options.GraphicsSet, "pelko_set");
    EXPECT_EQ(state->ViewLeft, 40);
    EXPECT_EQ(state->ViewTop, 50);
    EXPECT_EQ(state->PathX(1), 10);
    EXPECT_EQ(state->PathY(100), 11);
    EXPECT_EQ(state->PathMP, 8);
    EXPECT_EQ(state->PathSteps, 2);
    EXPECT_EQ(state->MovementMode, 1);
    EXPECT_EQ(state->CurrentMount, Flying);
}

TEST(NewMap, StartupEmptyMapFreesDungeonsSectorsAndThePath)
{
    auto state = FilledState();
    MakeStartupEmptyMap(*state);
    ExpectSectorsEmpty(*state);
    const MapData& m = *state->map;
    for (int d : {1, 200}) {
        EXPECT_EQ(m.DungeonName(d), "");
        EXPECT_EQ(m.DungeonLevels(d), 0);
    }
    // Here the path is emptied from slot 1 up and the movement mode goes to 0, both of which
    // ClearMapData leaves alone; the game number, which ClearMapData zeroes, stays.
    EXPECT_EQ(state->PathX(1), 0);
    EXPECT_EQ(state->PathY(100), 0);
    EXPECT_EQ(state->PathX(0), 9) << "the start slot is not part of the emptied path";
    EXPECT_EQ(state->MovementMode, 0);
    // The game number and the other tables are reset by the start-up's own steps.
    EXPECT_EQ(m.GameNumber, 12);
}

TEST(NewMap, FreshStateIsAnEmptyMapOfUnknownSectors)
{
    AppState state;
    ExpectSectorsEmpty(state);
    EXPECT_EQ(state.map->Terrain(0, 0), 0) << "index 0 is not part of the map";
    EXPECT_STREQ(TerrainName[0], "");
    EXPECT_STREQ(TerrainName[TerrainCity], "City");
    // Terrain 0, as read at sector index 0, costs 0 with each mount, so the table can be asked
    // about it without a check first.
    for (int mount = NoMount; mount <= Flying; ++mount)
        EXPECT_EQ(MoveCost[mount][0], 0);
    for (int terrain = TerrainWater; terrain <= TerrainCity; ++terrain)
        EXPECT_EQ(MoveCost[Flying][terrain], 2);
    EXPECT_EQ(MoveCost[Flying][TerrainUnknown], 0);
    EXPECT_EQ(MoveCost[NoMount][TerrainWater], 0);
    EXPECT_EQ(MoveCost[NoMount][TerrainUnknown], 0);
}

// The ranges every reader and window checks a sector or a settlement number against, also for
// numbers read from a text, which are checked before they become an index.
TEST(MapRanges, SectorsAre1To200EachWayAndSettlements1To160)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(IsMapSector(1, 1));
    EXPECT_TRUE(IsMapSector(200, 200));
    for (const auto& [x, y] : {std::pair{0, 5}, {5, 0}, {201, 5}, {5, 201}, {-1, -1}})
        EXPECT_FALSE(IsMapSector(x, y)) << x << ", " << y;
    // The bound is tested on the fraction itself: 200.5 fails although cutting it to an integer
    // would give 200. NaN compares false with any number, so a test for "below 1 or above 200"
    // would let it pass, and 1e300 must be refused before a conversion to int, which would be
    // undefined.
    EXPECT_TRUE(IsMapSector(199.5, 1.0));
    EXPECT_FALSE(IsMapSector(200.5, 1.0));
    EXPECT_FALSE(IsMapSector(nan, 5.0));
    EXPECT_FALSE(IsMapSector(5.0, 1e300));

    EXPECT_TRUE(IsSettlementNumber(1));
    EXPECT_TRUE(IsSettlementNumber(160));
    EXPECT_FALSE(IsSettlementNumber(0)) << "the editor's working record";
    EXPECT_FALSE(IsSettlementNumber(161));
    EXPECT_FALSE(IsSettlementNumber(nan));
}
