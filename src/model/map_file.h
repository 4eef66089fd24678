#pragma once
// The map file (.tbm): text with one value a line. Written as version 17; read in versions
// 10 to 18 and in the oldest layout (any other header).

#include "model/app_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace orrelwick {

struct MapFileError {
    long line = 0;  // 0 when not tied to a line
    std::string reason;
};
using MapFileStatus = std::optional<MapFileError>;  // nullopt = success

// "line 12: <reason>", or the reason alone when it is not tied to a line.
std::string DescribeMapFileError(const MapFileError& error);

// Line counts of a file by layout.
constexpr long MapFileLinesV17 = 1248402;     // v017, v018
constexpr long MapFileLinesV11 = 1248242;     // v011 .. v016
constexpr long MapFileLinesV10 = 1243842;     // v010
constexpr long MapFileLinesOldest = 1126722;  // any other header

// What a file holds, by the version in its first line.
struct MapFileLayout {
    int version = 0;  // 10..18; 0 for the oldest layout
    int firstShop = 0;
    int lastShop = MaxShop;
    bool hasCityState = false;
    bool hasDungeons = false;
};
MapFileLayout LayoutOfHeader(std::string_view firstLine);

// The text a save writes for `map` (version 17, CR LF line ends).
std::string MapFileText(const MapData& map);

// Reads a whole map file text into `into`, which must be a fresh MapData. On failure `into` is
// partly filled and must be dropped.
MapFileStatus ParseMapFile(std::string_view text, MapData& into, MapFileLayout* layout = nullptr);

// Writes version 17 to a temporary file beside `path` and replaces `path` only once the new
// file is complete and on disk; on failure the old file and `map` are as they were. After a
// save, a marker typed into a note or level text has become a line break in `map`, as it will
// be when the file is read again.
MapFileStatus SaveMapFile(MapData& map, const std::string& path);

// Reads the whole file into a fresh model and takes it over only on success. What the file
// never holds (index 0 of every table, the editors' working records) stays as `map` held it;
// the blocks an older file lacks come out empty.
MapFileStatus LoadMapFile(MapData& map, const std::string& path);

// Reads the whole file first, then fills what is empty in `map`; nothing changes on failure.
MapFileStatus MergeMapFile(MapData& map, const std::string& path);

// The merge rules, applied from a model read from a file of that layout (its texts are moved).
void MergeMapData(MapData& map, MapData&& from, const MapFileLayout& layout);

} // namespace orrelwick
