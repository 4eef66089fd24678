#pragma once
// What the fuzz targets share. A model is far too large to make afresh for every input, so
// each target keeps one and puts back only what the last input can have written; every few
// thousand inputs it checks that nothing else was left behind, so that an input found by the
// fuzzer behaves the same when it is run again on its own.

#include "model/app_state.h"
#include "model/map_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// The harness's own work is left out of the coverage: the fuzzer should learn from the
// reader's paths, and the resets are the bulk of the work of an input.
#if defined(__clang__)
#define UNCOVERED __attribute__((no_sanitize("coverage")))
#else
#define UNCOVERED
#endif

namespace orrelwick::fuzzing {

// The cells of a table lie one after the other in its order, the last index varying fastest,
// so a run of them is walked as plain memory here: the tables' checked accessors, instrumented
// for the fuzzer, would cost far more than the reading of an input.
template <typename T>
UNCOVERED void Fill(T& first, T& last, const T& value)
{
    for (T* cell = &first; cell <= &last; ++cell)
        *cell = value;
}

// Whether the run of cells from `first` to `last` equals the run of another table from `otherFirst`.
template <typename T>
UNCOVERED bool SameCells(const T& first, const T& last, const T& otherFirst)
{
    return std::equal(&first, &last + 1, &otherFirst);
}

inline UNCOVERED void EmptyTexts(std::string& first, std::string& last)
{
    for (std::string* cell = &first; cell <= &last; ++cell)
        cell->clear();
}

// Sector rows as a new map holds them: the sectors of the map Unknown and those at index 0,
// which are no sectors, 0.
inline UNCOVERED void ResetSectorRows(MapData& m, int firstRow, int lastRow)
{
    Fill(m.Terrain(0, firstRow), m.Terrain(MapSide, lastRow), std::uint8_t{TerrainUnknown});
    for (int y = firstRow; y <= lastRow; ++y)
        m.Terrain(0, y) = 0;
    if (firstRow == 0)
        Fill(m.Terrain(0, 0), m.Terrain(MapSide, 0), std::uint8_t{0});
    EmptyTexts(m.SectorNote(0, firstRow), m.SectorNote(MapSide, lastRow));
    Fill(m.SettAt(0, firstRow), m.SettAt(MapSide, lastRow), std::uint8_t{0});
    EmptyTexts(m.SettlementName(0, firstRow), m.SettlementName(MapSide, lastRow));
}

inline UNCOVERED void ResetShops(MapData& m, int n, int firstShop, int lastShop)
{
    EmptyTexts(m.ShopName(n, firstShop), m.ShopName(n, lastShop));
    EmptyTexts(m.ItemName(n, firstShop, 0), m.ItemName(n, lastShop, MaxItemSlot));
    EmptyTexts(m.ItemNumber(n, firstShop, 0), m.ItemNumber(n, lastShop, MaxItemSlot));
    EmptyTexts(m.ItemCost(n, firstShop, 0), m.ItemCost(n, lastShop, MaxItemSlot));
}

inline UNCOVERED void ResetSettlement(MapData& m, int n)
{
    m.SettUsed(n) = 0;
    m.SettX(n) = 0;
    m.SettY(n) = 0;
    m.CityState(n).clear();
    ResetShops(m, n, 0, MaxShop);
}

inline UNCOVERED void ResetDungeon(MapData& m, int d)
{
    m.DungeonName(d).clear();
    m.DungeonLevels(d) = 0;
    EmptyTexts(m.DungeonLevelMap(d, 0), m.DungeonLevelMap(d, MaxLevel));
    EmptyTexts(m.DungeonRoomData(d, 0), m.DungeonRoomData(d, MaxLevel));
}

inline UNCOVERED void ResetDungeons(MapData& m)
{
    EmptyTexts(m.DungeonName(0), m.DungeonName(MaxDungeon));
    Fill(m.DungeonLevels(0), m.DungeonLevels(MaxDungeon), std::int16_t{0});
    EmptyTexts(m.DungeonLevelMap(0, 0), m.DungeonLevelMap(MaxDungeon, MaxLevel));
    EmptyTexts(m.DungeonRoomData(0, 0), m.DungeonRoomData(MaxDungeon, MaxLevel));
}

// Every settlement an import can have written to: those in use, and settlement 0, which takes
// what comes before the first settlement record.
inline UNCOVERED void ResetSettlementsInUse(MapData& m, int firstShop, int lastShop)
{
    for (int n = 0; n <= MaxSettlement; ++n) {
        if (n != 0 && m.SettUsed(n) == 0)
            continue;
        m.SettUsed(n) = 0;
        m.SettX(n) = 0;
        m.SettY(n) = 0;
        ResetShops(m, n, firstShop, lastShop);
    }
}

// Traps when `m` is not the empty map: the reset of a target missed something.
inline UNCOVERED void CheckEmptyNowAndThen(const MapData& m)
{
    static long inputs = 0;
    if (++inputs % 4096 != 0)
        return;
    static const std::string empty = MapFileText(MapData());
    if (MapFileText(m) != empty)
        __builtin_trap();
    // And what a file never holds: index 0 of the tables.
    for (int i = 0; i <= MapSide; ++i)
        for (const auto& [x, y] : {std::pair<int, int>(i, 0), std::pair<int, int>(0, i)})
            if (m.Terrain(x, y) != 0 || !m.SectorNote(x, y).empty() || m.SettAt(x, y) != 0
                || !m.SettlementName(x, y).empty())
                __builtin_trap();
    for (int n = 0; n <= MaxSettlement; ++n) {
        if (m.SettUsed(n) != 0 || m.SettX(n) != 0 || m.SettY(n) != 0 || !m.CityState(n).empty())
            __builtin_trap();
        for (int k = 0; k <= MaxShop; ++k)
            for (int slot = n == 0 ? 1 : 0; slot <= (n == 0 ? MaxItemSlot : 0); ++slot)
                if (!m.ShopName(n, k).empty() || !m.ItemName(n, k, slot).empty() || !m.ItemNumber(n, k, slot).empty()
                    || !m.ItemCost(n, k, slot).empty())
                    __builtin_trap();
    }
    if (!m.DungeonName(0).empty() || m.DungeonLevels(0) != 0)
        __builtin_trap();
    for (int d = 0; d <= MaxDungeon; ++d)
        for (int l = 0; l <= MaxLevel; l += (d == 0 ? 1 : MaxLevel + 1))
            if (!m.DungeonLevelMap(d, l).empty() || !m.DungeonRoomData(d, l).empty())
                __builtin_trap();
}

} // namespace orrelwick::fuzzing
