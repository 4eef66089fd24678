// Drawing the sector view and the minimap from the map and the tile atlas.
#include "workspace/main_window.h"

#include "workspace/picture_box.h"
#include "workspace/tile_atlas.h"

namespace orrelwick {

void frmMain::Refresh_Map() {}
void frmMain::Refresh_MiniMap() {}
void frmMain::TerrainColour() {}
void frmMain::Draw_Roads() {}

} // namespace orrelwick
