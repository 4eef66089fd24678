#include "model/map_file.h"

namespace orrelwick {

std::string MapFileText(MapData&) { return {}; }
MapFileStatus ParseMapFile(std::string_view, MapData&) { return MapFileError{0, "not built yet"}; }
MapFileStatus SaveMapFile(MapData&, const std::string&) { return MapFileError{0, "not built yet"}; }
MapFileStatus LoadMapFile(MapData&, const std::string&) { return MapFileError{0, "not built yet"}; }
MapFileStatus MergeMapFile(MapData&, const std::string&) { return MapFileError{0, "not built yet"}; }
void MergeMapData(MapData&, const MapData&) {}

} // namespace orrelwick
