#pragma once
// What the fuzz targets share. A model is far too large to make afresh for every input, or
// even to walk: clearing the texts of all 40,401 sectors costs more than reading most inputs.
// So each target keeps one model from the start and, after each input, puts back only what
// the input wrote, as the reader reports it or as a few records tell; the tables of one number
// a record are a few kilobytes and are copied back whole. Now and then the target checks that
// the model equals the one it started from, so that an input found by the fuzzer behaves the
// same when it is run again on its own.

#include "model/app_state.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The harness's own work is left out of the coverage: the fuzzer should learn from the
// reader's paths, not from the putting back.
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

// Whether the run of cells from `first` to `last` equals the run of another table from
// `otherFirst`, cell by cell as `same` compares them.
template <typename T, typename Same = std::equal_to<T>>
UNCOVERED bool SameCells(const T& first, const T& last, const T& otherFirst, Same same = {})
{
    return std::equal(&first, &last + 1, &otherFirst, same);
}

// What a new text holds room for without memory of its own.
inline const std::size_t RoomOfNewText = std::string().capacity();

// Empties a text as a new one is, without memory of its own. A text that kept the memory of a
// long one would spare the next input an allocation that the input makes when run on its own
// (the map reader even decides by it), and would look like a leak to the fuzzer, which then
// runs the input again to find it.
inline UNCOVERED void EmptyText(std::string& text)
{
    if (text.capacity() > RoomOfNewText)
        std::string().swap(text);
    else
        text.clear();
}

inline UNCOVERED void EmptyTexts(std::string& first, std::string& last)
{
    for (std::string* cell = &first; cell <= &last; ++cell)
        EmptyText(*cell);
}

// The tables of one number a record, the game number and the terrain among them, as `from`
// holds them: whole tables are copied, which is as quick as finding what changed in them.
inline UNCOVERED void RestoreNumbers(MapData& m, const MapData& from)
{
    m.GameNumber = from.GameNumber;
    m.Terrain = from.Terrain;
    m.SettAt = from.SettAt;
    m.SettUsed = from.SettUsed;
    m.SettX = from.SettX;
    m.SettY = from.SettY;
    m.DungeonLevels = from.DungeonLevels;
}

// Empties the note and the settlement name of each sector listed.
inline UNCOVERED void EmptySectorTexts(MapData& m, const std::vector<std::pair<int, int>>& sectors)
{
    for (const auto& [x, y] : sectors) {
        EmptyText(m.SectorNote(x, y));
        EmptyText(m.SettlementName(x, y));
    }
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
    EmptyText(m.CityState(n));
    ResetShops(m, n, 0, MaxShop);
}

inline UNCOVERED void ResetDungeon(MapData& m, int d)
{
    EmptyText(m.DungeonName(d));
    m.DungeonLevels(d) = 0;
    EmptyTexts(m.DungeonLevelMap(d, 0), m.DungeonLevelMap(d, MaxLevel));
    EmptyTexts(m.DungeonRoomData(d, 0), m.DungeonRoomData(d, MaxLevel));
}

// A new map, to compare with.
inline UNCOVERED const MapData& EmptyMap()
{
    static const MapData& empty = *new MapData;
    return empty;
}

// Cells as fresh as those of another map: the same values, and texts with as much memory of
// their own.
struct FreshAs {
    template <typename T>
    UNCOVERED bool operator()(const T& cell, const T& other) const
    {
        return cell == other;
    }
    UNCOVERED bool operator()(const std::string& cell, const std::string& other) const
    {
        return cell == other && cell.capacity() == other.capacity();
    }
};

// Whether map `a` is as fresh as map `b`, index 0 of every table included.
inline UNCOVERED bool SameMaps(const MapData& a, const MapData& b)
{
    // A table of `a` from its first cell to its last, against the same table of `b`.
    const auto same = [](const auto& first, const auto& last, const auto& otherFirst) {
        return SameCells(first, last, otherFirst, FreshAs{});
    };
    constexpr int S = MaxSettlement, K = MaxShop, M = MaxItemSlot, D = MaxDungeon, L = MaxLevel;
    return a.GameNumber == b.GameNumber && same(a.Terrain(0, 0), a.Terrain(MapSide, MapSide), b.Terrain(0, 0))
        && same(a.SectorNote(0, 0), a.SectorNote(MapSide, MapSide), b.SectorNote(0, 0))
        && same(a.SettAt(0, 0), a.SettAt(MapSide, MapSide), b.SettAt(0, 0))
        && same(a.SettlementName(0, 0), a.SettlementName(MapSide, MapSide), b.SettlementName(0, 0))
        && same(a.SettUsed(0), a.SettUsed(S), b.SettUsed(0)) && same(a.SettX(0), a.SettX(S), b.SettX(0))
        && same(a.SettY(0), a.SettY(S), b.SettY(0)) && same(a.CityState(0), a.CityState(S), b.CityState(0))
        && same(a.ShopName(0, 0), a.ShopName(S, K), b.ShopName(0, 0))
        && same(a.ItemName(0, 0, 0), a.ItemName(S, K, M), b.ItemName(0, 0, 0))
        && same(a.ItemNumber(0, 0, 0), a.ItemNumber(S, K, M), b.ItemNumber(0, 0, 0))
        && same(a.ItemCost(0, 0, 0), a.ItemCost(S, K, M), b.ItemCost(0, 0, 0))
        && same(a.DungeonName(0), a.DungeonName(D), b.DungeonName(0))
        && same(a.DungeonLevels(0), a.DungeonLevels(D), b.DungeonLevels(0))
        && same(a.DungeonLevelMap(0, 0), a.DungeonLevelMap(D, L), b.DungeonLevelMap(0, 0))
        && same(a.DungeonRoomData(0, 0), a.DungeonRoomData(D, L), b.DungeonRoomData(0, 0));
}

// Whether this input is one on which the putting back is checked. A whole comparison costs
// as much as thousands of inputs, so the fuzzer checks every 4096th; the replay programs,
// which run each committed input once, check every one.
inline UNCOVERED bool CheckThisInput()
{
#if defined(ORRELWICK_REPLAY)
    return true;
#else
    static long inputs = 0;
    return ++inputs % 4096 == 0;
#endif
}

} // namespace orrelwick::fuzzing
