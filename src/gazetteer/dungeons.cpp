/*
 * Turns the text of sector notes into dungeon names and level counts, keeps them in numbered slots
 * of the map, and reads the slots back for the list, the level boxes and the entrance search.
 * ReadDungeonNote parses a note and ClaimDungeonSlot files the result. A slot counts as free when
 * its name is empty, whatever else it holds, so the name is what the list and the claiming go by.
 * Numbers from text are rounded with halves to even and checked against their range before a slot
 * or level is taken from them.
 */
#include "gazetteer/dungeons.h"

#include "model/text_rules.h"

#include <cmath>
#include <limits>

namespace orrelwick {

namespace {

// Dungeon names are told apart in lower case, as the import does. Lower case keeps the length, so
// most names differ at once.
bool SameName(std::string_view name, const std::string& lowerName)
{
    return name.size() == lowerName.size() && ToLower(name) == lowerName;
}

} // namespace

bool IsDungeonNote(std::string_view note) { return BeginsWith(note, DungeonNoteMarker); }

std::int16_t ClampedInt16(double value)
{
    // Rounding comes before the range tests, so 2.5 gives 2 and 3.5 gives 4, while 40000 gives
    // 32767.
    const double whole = RoundHalfEven(value);
    // Written as a negated comparison so that a NaN also ends here; casting a NaN or an
    // out-of-range double to an integer is undefined.
    if (!(whole > std::numeric_limits<std::int16_t>::min()))
        return std::numeric_limits<std::int16_t>::min();
    if (!(whole < std::numeric_limits<std::int16_t>::max()))
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(whole);
}

std::optional<DungeonNoteEntry> ReadDungeonNote(std::string_view note)
{
    if (!IsDungeonNote(note))
        return std::nullopt;
    const std::string_view afterMarker = note.substr(DungeonNoteMarker.size());
    const std::size_t stop = afterMarker.find('.');
    DungeonNoteEntry entry;
    // Without a full stop, stop is npos and the name is the whole rest of the note.
    entry.name = Trim(afterMarker.substr(0, stop));
    if (entry.name.empty())
        return std::nullopt;
    if (stop != std::string_view::npos)
        entry.levels = ClampedInt16(LeadingNumber(afterMarker.substr(stop + 1)));
    return entry;
}

// The entry needs a name: an empty one would match every free slot. A dungeon that already has a
// slot keeps its level count, and the count in the entry is ignored.
DungeonSlotResult ClaimDungeonSlot(MapData& map, const DungeonNoteEntry& entry)
{
    const std::string lowerName = ToLower(entry.name);
    enum { Searching, Claimed, Matched } state = Searching;
    int found = 0;
    int claimed = 0;
    std::int16_t claimedLevelsBefore = 0;
    // The scan runs to the end even after a claim, since a later slot may hold the dungeon. With
    // slot 3 free and the name in slot 7, slot 3 is filled, then emptied again at 7, and 7 is
    // returned.
    for (int d = 1; d <= MaxDungeon; ++d) {
        if (SameName(map.DungeonName(d), lowerName)) {
            if (state == Claimed) {
                map.DungeonName(claimed).clear();
                map.DungeonLevels(claimed) = 0;
            }
            found = d;
            state = Matched;
        }
        // Only the first free slot is claimed, and none once a match was found.
        if (map.DungeonName(d).empty() && state == Searching) {
            found = d;
            claimed = d;
            claimedLevelsBefore = map.DungeonLevels(d);
            state = Claimed;
            map.DungeonName(d) = entry.name;
            map.DungeonLevels(d) = entry.levels;
        }
    }
    // A slot claimed and freed again has changed only when it held a count before.
    const bool changed = state == Claimed || (claimed != 0 && claimedLevelsBefore != 0);
    return {found, changed};
}

int MappedLevels(const MapData& map, int d)
{
    int count = 0;
    for (int level = 1; level <= MaxLevel; ++level)
        if (!TrimView(map.DungeonLevelMap(d, level)).empty())
            ++count;
    return count;
}

int DeepestMappedLevel(const MapData& map, int d)
{
    int deepest = 1;
    // Levels are visited upwards and the last hit stays, so gaps do not matter: maps on levels 1
    // and 4 give 4, where MappedLevels gives 2.
    for (int level = 1; level <= MaxLevel; ++level)
        if (!TrimView(map.DungeonLevelMap(d, level)).empty())
            deepest = level;
    return deepest;
}

std::vector<ListRow> DungeonRows(const MapData& map)
{
    std::vector<ListRow> rows;
    for (int d = 1; d <= MaxDungeon; ++d) {
        if (map.DungeonName(d).empty())
            continue;
        ListRow& row = rows.emplace_back();
        row[0] = map.DungeonName(d);
        row[1] = std::to_string(map.DungeonLevels(d));
        row[2] = std::to_string(MappedLevels(map, d));
        // The slot number travels with the row, so DungeonRowSlot still finds the dungeon after
        // the rows are reordered.
        row[3] = std::to_string(d);
    }
    return rows;
}

std::optional<int> DungeonRowSlot(const ListRow& row)
{
    const double d = RoundHalfEven(LeadingNumber(row[3]));
    if (!(d >= 1 && d <= MaxDungeon))
        return std::nullopt;
    return static_cast<int>(d);
}

bool RemoveDungeon(MapData& map, int d)
{
    // What the slot held has to be noted before each text is cleared. Every level is emptied, also
    // those beyond the known count; the sector note that names the dungeon stays.
    bool held = !map.DungeonName(d).empty() || map.DungeonLevels(d) != 0;
    map.DungeonName(d).clear();
    map.DungeonLevels(d) = 0;
    for (int level = 1; level <= MaxLevel; ++level) {
        held = held || !map.DungeonLevelMap(d, level).empty() || !map.DungeonRoomData(d, level).empty();
        map.DungeonLevelMap(d, level).clear();
        map.DungeonRoomData(d, level).clear();
    }
    return held;
}

Sector DungeonEntrance(const MapData& map, std::string_view name)
{
    // A note that merely holds the name may be another dungeon's ("Pit 3" is in the note of
    // "Pit 39"), and the dungeon's own note may write it in another case: the dungeon's own note
    // comes first.
    const std::string lowerName = ToLower(name);
    Sector ownNote;
    Sector holdingTheName;
    for (int y = 1; y <= MapSide; ++y) {
        for (int x = 1; x <= MapSide; ++x) {
            const std::string& note = map.SectorNote(x, y);
            if (note.empty())
                continue;
            const std::optional<DungeonNoteEntry> entry = ReadDungeonNote(note);
            // Later sectors overwrite earlier ones, so the scan cannot stop at the first hit.
            if (entry && SameName(entry->name, lowerName))
                ownNote = {x, y};
            if (Contains(note, name))
                holdingTheName = {x, y};
        }
    }
    // Map columns start at 1, so an x of 0 means that no sector was found.
    return ownNote.x != 0 ? ownNote : holdingTheName;
}

std::optional<int> TypedLevel(std::string_view text, int level)
{
    const double typed = LeadingNumber(text);
    if (!(typed > 0 && typed < MaxLevel + 1) || typed == level)
        return std::nullopt;
    const int whole = static_cast<int>(RoundHalfEven(typed));
    // The first test lets fractions near the ends through, so the rounded number is tested again:
    // 0.3 becomes 0 and 10.7 becomes 11, and both are refused.
    if (whole < 1 || whole > MaxLevel)
        return std::nullopt;
    return whole;
}

std::optional<std::int16_t> TypedKnownLevels(std::string_view text)
{
    const double typed = LeadingNumber(text);
    if (!(typed > 0 && typed < MaxLevel + 1))
        return std::nullopt;
    return static_cast<std::int16_t>(RoundHalfEven(typed));
}

// Goes by the 16-bit range alone, not by MaxLevel: 12 stays 12 and 70000 becomes 32767.
std::int16_t KnownLevelsOnClose(std::string_view text) { return ClampedInt16(LeadingNumber(text)); }

} // namespace orrelwick
