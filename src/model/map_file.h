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

// Line counts of a file by layout.
constexpr long MapFileLinesV17 = 1248402;    // v017, v018
constexpr long MapFileLinesV11 = 1248242;    // v011 .. v016
constexpr long MapFileLinesV10 = 1243842;    // v010
constexpr long MapFileLinesOldest = 1126722; // any other header

// The text written for a map (version 17, CR LF). Turns the note and level-text markers
// "@/@" in `map` into line breaks on the way, as a save does.
std::string MapFileText(MapData& map);

// Reads a whole map file text into `into` (a fresh MapData). On failure `into` is half filled
// and must be dropped.
MapFileStatus ParseMapFile(std::string_view text, MapData& into);

// Writes version 17 to a temporary file beside `path` and replaces `path` only once the new
// file is complete and on disk; on failure the old file is untouched.
MapFileStatus SaveMapFile(MapData& map, const std::string& path);

// Reads the whole file into a fresh model and takes it over only on success; the working
// records at index 0 of the current model are kept.
MapFileStatus LoadMapFile(MapData& map, const std::string& path);

// Reads the whole file first, then fills what is empty in `map`; nothing changes on failure.
MapFileStatus MergeMapFile(MapData& map, const std::string& path);
// The merge rules applied from an already-read model.
void MergeMapData(MapData& map, const MapData& from);

} // namespace orrelwick
