#pragma once
// The program's whole state: the map tables that the map file saves, the option values, and
// the run-time flags and hand-over values through which the windows pass work to each other.
//
// One AppState is made in main() and handed by reference to every window and operation, so a
// test starts from a fresh one. The names are the program's own names for its tables; text is
// single-byte (std::string holds the bytes).

#include "model/tables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orrelwick {

constexpr int MapSide = 200;          // sectors 1..200 in X and in Y
constexpr int MaxSettlement = 160;    // settlement numbers 1..160
constexpr int MaxShop = 110;          // shop numbers 0..110
constexpr int MaxItemSlot = 20;       // item slots 1..20
constexpr int MaxDungeon = 200;       // dungeon slots 1..200 (0 is the spare slot)
constexpr int MaxLevel = 10;          // dungeon levels 1..10
constexpr int MaxPathSlot = 100;      // movement path slots 0..100 (0 is the start)
constexpr int MaxTerrain = 18;        // terrain codes 1..18

// Whether (x, y) is a sector of the map. The tables' index 0 is none, and neither is anything
// beyond 200 that a file or a report may name. Takes whole numbers and numbers read from a text
// alike, so that a number is checked before it is turned into an index.
template <typename Number>
constexpr bool IsMapSector(Number x, Number y)
{
    return x >= 1 && x <= MapSide && y >= 1 && y <= MapSide;
}

// Whether `n` numbers a settlement of the map (0 is the settlement editor's working record).
template <typename Number>
constexpr bool IsSettlementNumber(Number n)
{
    return n >= 1 && n <= MaxSettlement;
}

// Terrain codes.
enum TerrainCode : std::uint8_t {
    TerrainUnknown = 1,
    TerrainWater = 2,
    TerrainOpen = 3,
    TerrainField = 4,
    TerrainRough = 5,
    TerrainForest = 6,
    TerrainHeavyForest = 7,
    TerrainJungle = 8,
    TerrainBarren = 9,
    TerrainDesert = 10,
    TerrainMountain = 11,
    TerrainHill = 12,
    TerrainMarsh = 13,
    TerrainSwamp = 14,
    TerrainRoad = 15,
    TerrainVillage = 16,
    TerrainTown = 17,
    TerrainCity = 18,
};

inline bool IsSettlementTerrain(int code) { return code >= TerrainVillage && code <= TerrainCity; }

// Mounts that cost a walk.
enum MountType : std::int16_t {
    NoMount = 0,
    Arabians = 1,
    Mules = 2,
    Drafts = 3,
    Flying = 4,
};

// Terrain names by code; index 0 holds the empty text.
extern const std::array<const char*, MaxTerrain + 1> TerrainName;

// Movement points of one step onto a sector, by mount (0..4) and terrain code (0..18).
extern const std::array<std::array<std::int16_t, MaxTerrain + 1>, 5> MoveCost;

using ItemTextTable = Table3<std::string, MaxSettlement + 1, MaxShop + 1, MaxItemSlot + 1>;

// Everything the map file holds. Loading reads into a fresh MapData and takes it over only
// when the whole file was read.
struct MapData {
    std::uint8_t GameNumber = 0;

    // Sectors, (x, y) 0..200; index 0 is never part of the map.
    SectorTable<std::uint8_t> Terrain;
    SectorTable<std::string> SectorNote;
    SectorTable<std::uint8_t> SettAt;
    SectorTable<std::string> SettlementName;

    // Settlements 0..160 (0 is the settlement editor's working record, never saved).
    Table1<std::uint8_t, MaxSettlement + 1> SettUsed;
    Table1<std::uint8_t, MaxSettlement + 1> SettX;
    Table1<std::uint8_t, MaxSettlement + 1> SettY;
    Table1<std::string, MaxSettlement + 1> CityState;

    // Shops (settlement, shop 0..110) and their items (settlement, shop, slot 1..20; slot 0 unused).
    Table2<std::string, MaxSettlement + 1, MaxShop + 1> ShopName;
    ItemTextTable ItemName;
    ItemTextTable ItemNumber;
    ItemTextTable ItemCost;

    // Dungeons 0..200 (0 is the spare slot) with levels 1..10.
    Table1<std::string, MaxDungeon + 1> DungeonName;
    Table1<std::int16_t, MaxDungeon + 1> DungeonLevels;
    Table2<std::string, MaxDungeon + 1, MaxLevel + 1> DungeonLevelMap;
    Table2<std::string, MaxDungeon + 1, MaxLevel + 1> DungeonRoomData;

    MapData();  // every sector Unknown, everything else empty
};

// The option values, as the options file stores them.
struct Options {
    std::uint8_t ImportMap = 1;
    std::uint8_t ImportShops = 1;
    std::uint8_t ImportHides = 1;
    std::uint8_t ImportDungeons = 1;
    std::uint8_t ExtraGraphics = 1;
    std::string GraphicsSet = "vrx_set1";
    std::uint8_t LockOnLoad = 0;
    std::uint8_t LoadLastMap = 0;
    std::string LastMapFile;
    std::int16_t SavedViewLeft = 0;
    std::int16_t SavedViewTop = 0;
    std::string LastImportPath;
    std::string LastMapFolder;  // ends in the path separator
};

// A view origin: the first visible sector is (left + 1, top + 1).
struct ViewOrigin {
    int left = 0;
    int top = 0;
};

struct AppState {
    std::unique_ptr<MapData> map = std::make_unique<MapData>();
    Options options;

    // The program's folder; every file of the program's own lives below it.
    std::string AppPath;

    // Run-time flags.
    std::uint8_t MapModified = 0;
    std::uint8_t Busy = 0;
    std::uint8_t MapLocked = 0;
    std::int16_t RedrawAllowed = 0;
    std::int16_t SuppressScrollEvents = 0;

    // The view: the first visible sector is (ViewLeft + 1, ViewTop + 1).
    std::int16_t ViewLeft = 0;
    std::int16_t ViewTop = 0;
    std::int16_t ViewCols = 0;
    std::int16_t ViewRows = 0;
    std::int16_t ViewPixelWidth = 0;
    std::int16_t ViewPixelHeight = 0;

    // Hand-over values between windows.
    std::uint8_t CurX = 0;
    std::uint8_t CurY = 0;
    std::uint8_t CurSett = 0;
    std::int16_t OrigSettNum = 0;
    std::int16_t CurShop = 0;
    std::int16_t CurItem = 0;
    std::int16_t CurrentDungeon = 0;
    std::int16_t DungeonWindowOpen = 0;
    std::uint8_t TravelFlag = 0;
    std::int16_t HitCol = 0;
    std::int16_t HitRow = 0;

    // Movement planner.
    std::uint8_t MovementMode = 0;
    std::int16_t CurrentMount = NoMount;
    Table1<std::uint8_t, MaxPathSlot + 1> PathX;
    Table1<std::uint8_t, MaxPathSlot + 1> PathY;
    std::int16_t PathMP = 0;
    std::int16_t PathSteps = 0;
    SectorTable<std::int16_t> FootCount;  // not saved

    // Pixel position of each cell of the tile atlas (cells 0..25).
    Table1<std::int16_t, 26> TileX;
    Table1<std::int16_t, 26> TileY;

    // Direction flags of the list windows' columns 1..5 (index 0 unused); they last for the run.
    std::array<bool, 6> SettListSortAscending{};
    std::array<bool, 6> ObjectsSortAscending{};
    std::array<bool, 6> NotesSortAscending{};
    std::array<bool, 6> DungeonListSortAscending{};

    // Note database search: the text lasts for the run; the terms of the last "+" search, in order.
    std::string LastSearchText;
    std::vector<std::string> SearchTerms;

    // Settlement editor's item count of the listed shop.
    std::int16_t ItemCount = 0;
    std::int16_t ItemSlotsUsed = 0;

    // VorneOR import: item names by item code.
    Table1<std::string, 1002> ItemTable;

    // Shared loop counters: the drawing helpers take their sector from them (X in LoopJ, Y in LoopI).
    std::int16_t LoopI = 0;
    std::int16_t LoopJ = 0;

    // Path of the current map file; empty for none.
    std::string CurrentFile;
};

// Every change of what the map file saves marks the map as modified, so that the change is never
// dropped unasked at exit, New or Load.
inline void MarkMapModified(AppState& state) { state.MapModified = 1; }

// Stores `value` into `field`, a value the map file saves, and marks the map when the value
// differs from the one held; true when it did.
template <typename Field, typename Value>
bool StoreMapValue(AppState& state, Field& field, Value&& value)
{
    if (field == value)
        return false;
    field = std::forward<Value>(value);
    MarkMapModified(state);
    return true;
}

// Empties the map data: the data part of the main window's New Map (the dungeon window's
// hand-over, the game number, the current file, every sector, settlement, shop, item and
// dungeon, the VorneOR item names 101..1001 and the settlement editor's hand-over values).
// It leaves MapModified, MapLocked, the options, the view origin and the movement path alone;
// the caller shows the status text and redraws.
void ClearMapData(AppState& state);

// The empty map of the start-up: every dungeon slot 1..200 free, every sector Unknown without
// note or settlement, the movement path slots 1..100 empty and the movement counter off.
void MakeStartupEmptyMap(AppState& state);

} // namespace orrelwick
