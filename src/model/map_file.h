#pragma once
// The map file (.tbm): text with one value a line. Written as version 17; read in versions
// 10 to 18 and in the oldest layout (any other header).

#include "model/app_state.h"
#include "model/whole_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orrelwick {

struct MapFileError {
    long line = 0;  // 0 when not tied to a line
    std::string reason;
    // The first line is no header this program knows, so the file was read in the oldest
    // layout: a map of another layout, or no map at all, fails far into the file.
    bool readAsOldestLayout = false;
};
using MapFileStatus = std::optional<MapFileError>;  // nullopt = success

// "line 12: <reason>", or the reason alone when it is not tied to a line; for a file read in
// the oldest layout a second line says that its first line is no known header.
std::string DescribeMapFileError(const MapFileError& error);

// A full map is some 6 MB of text when empty and under 40 MB when full, unless its notes are
// huge. Larger files are not read, and a map that would make a larger file is not saved, so
// that every file the program writes can be read again.
inline constexpr SizeBound MapFileBound{std::size_t{256} << 20, "a map"};

// Line counts of a file by layout.
constexpr long MapFileLinesV17 = 1248402;     // v017, v018
constexpr long MapFileLinesV11 = 1248242;     // v011 .. v016
constexpr long MapFileLinesV10 = 1243842;     // v010
constexpr long MapFileLinesOldest = 1126722;  // any other header

// What a file holds, by the version in its first line. A UTF-8 byte-order mark before the
// header, as some editors write one, is skipped.
struct MapFileLayout {
    int version = 0;  // 10..18; 0 for the oldest layout
    int firstShop = 0;
    int lastShop = MaxShop;
    bool hasCityState = false;
    bool hasDungeons = false;
};
MapFileLayout LayoutOfHeader(std::string_view firstLine);

// The rules of a single line: a number line is trimmed, its leading number rounded (halves
// to even) and range-checked; a text line loses its first and last character, whatever they
// are, and must have two. Nothing when the line breaks the rule.
std::optional<std::uint8_t> ByteLine(std::string_view line);
std::optional<std::int16_t> Int16Line(std::string_view line);
std::optional<std::string_view> TextLine(std::string_view line);

// The functions below share their work among a few threads, which have all ended when they
// return; `map` must not be touched elsewhere meanwhile.

// The text a save writes for `map` (version 17, CR LF line ends).
std::string MapFileText(const MapData& map);

// Writes version 17 to a temporary file beside `path` and replaces `path` only once the new
// file is complete and on disk (see ReplaceFileAtomically: a read-only file is refused, a
// link is written through); on failure the old file and `map` are as they were. After a
// save, a marker typed into a note or level text has become a line break in `map`, as it will
// be when the file is read again.
MapFileStatus SaveMapFile(MapData& map, const std::string& path);

// Loading is all or nothing: the whole text is checked, and the memory its texts need is
// taken, before anything is taken over, so a failure leaves `map` as it was, also when the
// memory runs out. What a file never holds (index 0 of every table, the
// editors' working records, item slot 0) stays as `map` held it; the blocks an older file
// lacks come out empty.
MapFileStatus LoadMapText(MapData& map, std::string_view text);
MapFileStatus LoadMapFile(MapData& map, const std::string& path);

// Merging fills what is still empty in `map`, slot by slot, all or nothing too: the game
// number is always taken; a terrain only where it is Unknown, a settlement name where it is
// empty or "Unknown", numbers where they are 0, texts where they are empty, a city state
// where the file's is not empty, and a dungeon's level count where it is 0 or smaller.
MapFileStatus MergeMapText(MapData& map, std::string_view text);
MapFileStatus MergeMapFile(MapData& map, const std::string& path);

// A run of whole records of a file, read on its own: the records of one block from `first` on,
// `count` of them, in the layout given. It lets tests and fuzzing reach every block with a
// short text. The lines are found in `pieces` pieces, as those of a large file are.
enum class MapBlock { Sectors, Settlements, Dungeons };  // sector rows, settlements, dungeons
struct MapFileFragment {
    MapFileLayout layout;
    MapBlock block = MapBlock::Sectors;
    int first = 1;
    int count = 1;
    int pieces = 1;
    bool merge = false;  // fill what is empty, as a merge does, rather than load
};
// All or nothing, as a load or merge; line numbers count from the fragment's first line.
MapFileStatus ReadMapFragment(MapData& map, std::string_view text, const MapFileFragment& fragment);

} // namespace orrelwick
