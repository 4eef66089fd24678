#pragma once
// Dungeons as the note editor, the dungeon window and the dungeon list read and change them:
// the dungeon a note names, the slot it is kept in, its mapped levels and entrance sector, and
// the rules of the level boxes.

#include "lists/list_sorting.h"
#include "gazetteer/settlements.h"
#include "model/app_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrelwick {

// A note that begins with this (in this case) names a dungeon.
inline constexpr std::string_view DungeonNoteMarker = "DUNGEON:";
bool IsDungeonNote(std::string_view note);

// What a dungeon note says: "DUNGEON: Old Mine.  2+ levels." names Old Mine with 2 levels. The
// name runs to the first full stop (or the end), trimmed; the count is the number after that
// full stop, 0 when there is none, rounded and kept within 16 bits.
struct DungeonNoteEntry {
    std::string name;
    std::int16_t levels = 0;
};
// Nothing for a note that is no dungeon note or names no dungeon.
std::optional<DungeonNoteEntry> ReadDungeonNote(std::string_view note);

struct DungeonSlotResult {
    int slot = 0;          // 0: every slot is in use by other dungeons
    bool changed = false;  // a name or level count was written
};
// The slot of the dungeon a note names: the last slot whose name equals it in any letter case;
// else the first free slot, which then takes the name and count. A free slot claimed before a
// later match is freed again.
DungeonSlotResult ClaimDungeonSlot(MapData& map, const DungeonNoteEntry& entry);

// Levels 1..10 of slot `d` whose level map holds more than blanks.
int MappedLevels(const MapData& map, int d);
// The deepest of those; 1 when none has a map.
int DeepestMappedLevel(const MapData& map, int d);

// The dungeon list: one row per named slot in slot order, with its name, known levels, mapped
// levels and slot number.
std::vector<ListRow> DungeonRows(const MapData& map);
// The slot a dungeon list row names; nothing when its number is no slot 1..200.
std::optional<int> DungeonRowSlot(const ListRow& row);

// Empties slot `d`: name, level count, level maps and room data. True when anything was there.
bool RemoveDungeon(MapData& map, int d);

// The entrance shown for a dungeon: the last sector in scan order (Y, then X) whose dungeon note
// names it (compared in lower case); without one, the last whose note holds the name in its
// case; (0, 0) when no note does.
Sector DungeonEntrance(const MapData& map, std::string_view name);

// The level rules of the dungeon window.
inline bool CanGoDeeper(int level, int knownLevels) { return level < knownLevels && level < MaxLevel; }
inline bool CanGoUp(int level) { return level > 1; }
// The level a typed Current Level goes to: its number rounded, when that is 1..10 (the known
// count does not limit it) and the number is not exactly the level shown (so 3.2 on level 3
// goes to 3 again, and the box then reads 3); nothing for text, 0 or 11 and above.
std::optional<int> TypedLevel(std::string_view text, int level);
// The known level count stored while it is typed: only counts 1..10.
std::optional<std::int16_t> TypedKnownLevels(std::string_view text);
// The count stored when the window closes: any number (an empty box is 0), kept within 16 bits.
std::int16_t KnownLevelsOnClose(std::string_view text);

// A whole number within 16 bits: rounded (halves to even), then clamped to the range.
std::int16_t ClampedInt16(double value);

} // namespace orrelwick
