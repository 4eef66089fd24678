// Feeds arbitrary bytes to the map reader. A whole map has over a million lines, so most inputs
// are read as a run of records of one block (sector rows, settlements or dungeons), as a part
// of a large file is read; the rest as a whole file, which tries the header and the line index.
// Loading and merging must fail cleanly or succeed, all or nothing.
//
// Byte 0: bits 0-1 the form (3: a whole file), bit 2 merge rather than load, bit 3 a map with
// something in it already (for the merge's rules), bits 4-5 the layout.
// Fragment form: byte 1 the block, byte 2 the first record, byte 3 the count and the pieces of
// the line index; the lines from byte 4 on.
#include "fuzz_support.h"
#include "model/map_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

using namespace orrelwick;

constexpr const char* Headers[] = {"\"v017\"", "\"v013\"", "\"v010\"", "\"old\""};

// What a player's map holds in the records of a fragment: a merge must keep it. Some texts
// are longer than a text holds without memory of its own, and one note was emptied and kept
// its memory, so that a load or a merge meets fields that have room for the file's texts.
UNCOVERED void FillRecords(MapData& m, const MapFileFragment& f)
{
    for (int i = f.first; i < f.first + f.count; ++i) {
        switch (f.block) {
        case MapBlock::Sectors:
            m.Terrain(7, i) = TerrainWater;
            m.SectorNote(8, i) = "the mine we found, two levels";
            m.SectorNote(11, i).reserve(40);
            m.SettAt(9, i) = 4;
            m.SettlementName(10, i) = "Unknown";
            break;
        case MapBlock::Settlements:
            m.SettX(i) = 3;
            m.CityState(i) = "League of the Western Marches";
            m.ShopName(i, 1) = "Baker by the old bridge";
            m.ItemCost(i, 2, 3) = "5";
            break;
        case MapBlock::Dungeons:
            m.DungeonName(i) = "Pit of the old kings";
            m.DungeonLevels(i) = 3;
            m.DungeonLevelMap(i, 2) = "#####\r\n#...#\r\n#####";
            break;
        }
    }
}

// Every record of every block as FillRecords leaves it.
UNCOVERED const MapData& FilledMap()
{
    static const MapData& filled = *[] {
        auto* m = new MapData;
        for (const auto& [block, count] : {std::pair(MapBlock::Sectors, MapSide), std::pair(MapBlock::Settlements, MaxSettlement),
                                           std::pair(MapBlock::Dungeons, MaxDungeon)}) {
            MapFileFragment all;
            all.block = block;
            all.count = count;
            FillRecords(*m, all);
        }
        return m;
    }();
    return filled;
}

// Whether the records of the fragment are as they were before the reading.
UNCOVERED bool RecordsUntouched(const MapData& m, const MapFileFragment& f, bool filled)
{
    const MapData& expected = filled ? FilledMap() : fuzzing::EmptyMap();
    using fuzzing::SameCells;
    const MapData& e = expected;
    bool same = true;
    for (int i = f.first; i < f.first + f.count && same; ++i) {
        switch (f.block) {
        case MapBlock::Sectors:
            same = SameCells(m.Terrain(1, i), m.Terrain(MapSide, i), e.Terrain(1, i))
                && SameCells(m.SectorNote(1, i), m.SectorNote(MapSide, i), e.SectorNote(1, i))
                && SameCells(m.SettAt(1, i), m.SettAt(MapSide, i), e.SettAt(1, i))
                && SameCells(m.SettlementName(1, i), m.SettlementName(MapSide, i), e.SettlementName(1, i));
            break;
        case MapBlock::Settlements:
            same = m.SettUsed(i) == e.SettUsed(i) && m.SettX(i) == e.SettX(i) && m.SettY(i) == e.SettY(i)
                && m.CityState(i) == e.CityState(i) && SameCells(m.ShopName(i, 0), m.ShopName(i, MaxShop), e.ShopName(i, 0))
                && SameCells(m.ItemName(i, 0, 0), m.ItemName(i, MaxShop, MaxItemSlot), e.ItemName(i, 0, 0))
                && SameCells(m.ItemNumber(i, 0, 0), m.ItemNumber(i, MaxShop, MaxItemSlot), e.ItemNumber(i, 0, 0))
                && SameCells(m.ItemCost(i, 0, 0), m.ItemCost(i, MaxShop, MaxItemSlot), e.ItemCost(i, 0, 0));
            break;
        case MapBlock::Dungeons:
            same = m.DungeonName(i) == e.DungeonName(i) && m.DungeonLevels(i) == e.DungeonLevels(i)
                && SameCells(m.DungeonLevelMap(i, 0), m.DungeonLevelMap(i, MaxLevel), e.DungeonLevelMap(i, 0))
                && SameCells(m.DungeonRoomData(i, 0), m.DungeonRoomData(i, MaxLevel), e.DungeonRoomData(i, 0));
            break;
        }
    }
    return same;
}

UNCOVERED void ResetRecords(MapData& m, const MapFileFragment& f)
{
    for (int i = f.first; i < f.first + f.count; ++i) {
        switch (f.block) {
        case MapBlock::Sectors: fuzzing::ResetSectorRows(m, i, i); break;
        case MapBlock::Settlements: fuzzing::ResetSettlement(m, i); break;
        case MapBlock::Dungeons: fuzzing::ResetDungeon(m, i); break;
        }
    }
}

// Traps, now and then, when the map is not the empty map again: the putting back missed something.
UNCOVERED void CheckPutBack(const MapData& m)
{
    if (fuzzing::CheckThisInput() && !fuzzing::SameMaps(m, fuzzing::EmptyMap()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MapData& map = *new MapData;
    if (size < 4)
        return 0;
    const bool merge = (data[0] & 4) != 0;
    const bool filled = (data[0] & 8) != 0;
    const MapFileLayout layout = LayoutOfHeader(Headers[(data[0] >> 4) & 3]);

    if ((data[0] & 3) == 3) {
        // A whole file: never complete at this size, so it must fail and leave the map's values
        // alone. Its first pass may have given texts room, which is put back: every line takes a
        // byte at least, and a sector row has four lines a sector, so the text reaches no further
        // than one row for every 800 of its bytes.
        const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
        if (!(merge ? MergeMapText(map, text) : LoadMapText(map, text)) || map.Terrain(1, 1) != TerrainUnknown)
            __builtin_trap();
        constexpr std::size_t LinesOfASectorRow = 4 * MapSide;
        const int rowsReached = 1 + static_cast<int>(text.size() / LinesOfASectorRow);
        fuzzing::ResetSectorRows(map, 1, std::min(rowsReached, MapSide));
        CheckPutBack(map);
        return 0;
    }

    MapFileFragment fragment;
    fragment.layout = layout;
    fragment.merge = merge;
    const std::string_view lines(reinterpret_cast<const char*>(data) + 4, size - 4);
    switch (data[1] % 3) {
    case 0:
        fragment.block = MapBlock::Sectors;
        fragment.first = 1 + data[2] % MapSide;
        fragment.count = std::min(1 + data[3] % 2, MapSide + 1 - fragment.first);
        break;
    case 1:
        fragment.block = MapBlock::Settlements;
        fragment.first = 1 + data[2] % MaxSettlement;
        fragment.count = std::min(1 + data[3] % 2, MaxSettlement + 1 - fragment.first);
        break;
    default:
        fragment.block = MapBlock::Dungeons;
        fragment.first = 1 + data[2] % MaxDungeon;
        fragment.count = std::min(1 + data[3] % 8, MaxDungeon + 1 - fragment.first);
        break;
    }
    fragment.pieces = 1 + (data[3] >> 4) % 8;

    if (filled)
        FillRecords(map, fragment);
    const MapFileStatus status = ReadMapFragment(map, lines, fragment);
    if (status && !RecordsUntouched(map, fragment, filled))
        __builtin_trap();  // a failure changed the map
    // The lines found in pieces are the lines found in one go: the same failure, or none.
    if (fragment.pieces > 1) {
        ResetRecords(map, fragment);
        if (filled)
            FillRecords(map, fragment);
        MapFileFragment whole = fragment;
        whole.pieces = 1;
        const MapFileStatus again = ReadMapFragment(map, lines, whole);
        if (status.has_value() != again.has_value()
            || (status && (status->line != again->line || status->reason != again->reason)))
            __builtin_trap();
    }
    ResetRecords(map, fragment);
    CheckPutBack(map);
    return 0;
}
