/*
 * Holds the terrain name and step cost tables, and empties the map tables in place. A new MapData
 * sets its own sectors to Unknown. The two reset functions work on the MapData that the state
 * already owns, so references to it stay valid, and both hand the sectors to one shared helper.
 * Neither checks that state.map is set, so it must own a map before the call.
 */
#include "model/app_state.h"

namespace orrelwick {

// The position is the terrain code, so the order must follow TerrainCode: entry 7 is "Heavy
// Forest", as TerrainHeavyForest is 7.
const std::array<const char*, MaxTerrain + 1> TerrainName = {
    "",       "Unknown", "Water",  "Open", "Field",    "Rough", "Forest", "Heavy Forest", "Jungle", "Barren",
    "Desert", "Mountain", "Hill",  "Marsh", "Swamp",   "Road",  "Village", "Town",        "City",
};

// Columns: terrain code 0..18. Rows: NoMount, Arabians, Mules, Drafts, Flying.
const std::array<std::array<std::int16_t, MaxTerrain + 1>, 5> MoveCost = {{
    //0  Unk Wat Opn Fld Rgh For HFo Jun Bar Des Mtn Hil Mar Swa Rd Vil Twn Cty
    {{0, 0, 0, 4, 4, 5, 5, 6, 7, 5, 5, 7, 6, 5, 7, 3, 4, 3, 3}},
    {{0, 0, 0, 2, 2, 3, 3, 4, 7, 3, 3, 7, 4, 5, 7, 1, 2, 1, 1}},
    {{0, 0, 0, 4, 4, 5, 5, 6, 7, 5, 3, 4, 2, 5, 7, 3, 4, 3, 3}},
    {{0, 0, 0, 4, 4, 5, 5, 6, 7, 5, 5, 7, 6, 5, 7, 3, 4, 3, 3}},
    {{0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
}};

namespace {

// Needs the state as well as the map because FootCount lives in AppState. Row and column 0 are
// left as they are.
void ClearSectors(MapData& map, AppState& state)
{
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            map.Terrain(x, y) = TerrainUnknown;
            map.SectorNote(x, y).clear();
            map.SettlementName(x, y).clear();
            map.SettAt(x, y) = 0;
            state.FootCount(x, y) = 0;
        }
    }
}

} // namespace

// Unknown is code 1, so a zeroed table would not do.
MapData::MapData()
{
    for (int y = 1; y <= MapSide; ++y)
        for (int x = 1; x <= MapSide; ++x)
            Terrain(x, y) = TerrainUnknown;
}

void ClearMapData(AppState& state)
{
    MapData& map = *state.map;
    state.CurrentDungeon = 0;
    state.DungeonWindowOpen = 0;

    map.GameNumber = 0;
    state.CurrentFile.clear();

    ClearSectors(map, state);

    // Starts at 1, so the settlement editor's record 0 keeps its contents.
    for (int n = 1; n <= MaxSettlement; ++n) {
        map.SettUsed(n) = 0;
        map.SettX(n) = 0;
        map.SettY(n) = 0;
        map.CityState(n).clear();
        // Shop 0 is a real shop, so this runs 160 * 111 * 20 = 355,200 item slots, three texts
        // each.
        for (int k = 0; k <= MaxShop; ++k) {
            map.ShopName(n, k).clear();
            for (int m = 1; m <= MaxItemSlot; ++m) {
                map.ItemName(n, k, m).clear();
                map.ItemNumber(n, k, m).clear();
                map.ItemCost(n, k, m).clear();
            }
        }
    }

    // 1001 is the last index of the 1002 entries; 0..100 keep their texts.
    for (int i = 101; i <= 1001; ++i)
        state.ItemTable(i).clear();

    // Unlike the settlements, the spare slot 0 is emptied too.
    for (int d = 0; d <= MaxDungeon; ++d) {
        map.DungeonLevels(d) = 0;
        map.DungeonName(d).clear();
        for (int l = 1; l <= MaxLevel; ++l) {
            map.DungeonLevelMap(d, l).clear();
            map.DungeonRoomData(d, l).clear();
        }
    }

    state.ItemSlotsUsed = 0;
    state.OrigSettNum = 0;
    state.CurShop = 0;
    state.CurX = 0;
    state.CurY = 0;
    state.CurSett = 0;
}

// Settlement records, shops, items and dungeon level texts are not touched, so a state already in
// use keeps them; ClearMapData empties those.
void MakeStartupEmptyMap(AppState& state)
{
    MapData& map = *state.map;
    for (int d = 1; d <= MaxDungeon; ++d) {
        map.DungeonName(d).clear();
        map.DungeonLevels(d) = 0;
    }
    ClearSectors(map, state);
    // Slot 0, the start of the path, keeps its value.
    for (int i = 1; i <= MaxPathSlot; ++i) {
        state.PathX(i) = 0;
        state.PathY(i) = 0;
    }
    state.MovementMode = 0;
}

} // namespace orrelwick
