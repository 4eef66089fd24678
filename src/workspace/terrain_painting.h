#pragma once
// What a click on the sector view does to the map: the hit test, terrain painting with the
// settlement cases, the hand-over to the editors, the status read-out and "Unknowns to Water".
// Plain functions over AppState; the main window draws what they report.

#include "model/app_state.h"
#include "model/prompts.h"

#include <optional>
#include <functional>
#include <string>

namespace orrelwick {

// A whole cell of the view under a pointer position, and the sector it shows.
struct ViewCell {
    int col = 0;  // 1..ViewCols
    int row = 0;  // 1..ViewRows
    int x = 0;    // sector
    int y = 0;
};

// The strip right of or below the last whole cell is no cell.
std::optional<ViewCell> HitTest(const AppState& state, int pixelX, int pixelY);

enum class SectorMarker { None, Note, Dungeon, Special };

// The marker a sector of ordinary terrain shows for its note: none for a blank note; the
// dungeon or special icon only with the extra graphics on.
SectorMarker MarkerFor(const std::string& note, bool extraGraphics);

// What a paint left for the view to draw into the painted cell.
struct PaintResult {
    int tile = 0;                      // atlas cell of the terrain now shown; 0 = nothing drawn
    bool drawRoads = false;            // the sector became Road: draw its joins
    SectorMarker marker = SectorMarker::None;
    bool openSettlementEditor = false; // a settlement number was placed; the hand-over is set
    bool redrawSector = false;         // nothing was painted after all: draw the cell as the sector is
};

// A right click in normal mode on an unlocked map with the brush `brush` (1..18): marks the map
// modified, asks before overwriting a settlement, frees, moves or places settlement numbers.
// A new settlement's tile is shown (through `drawTile`) before its number is looked for, so the
// message that all numbers are taken stands over the tile that was painted; the sector then
// keeps everything it held.
PaintResult PaintSector(AppState& state, Prompts& prompts, int x, int y, int brush,
                        const std::function<void(int tile)>& drawTile = {});

enum class EditorWindow { Note, Settlement };

// A left click in normal mode: sets the hand-over values for the editor of the sector.
EditorWindow HandOverToEditor(AppState& state, int x, int y);

// The read-out boxes for a sector.
struct SectorReadout {
    std::string x, y, note, terrain, moveCost, settlement, settlementNumber, cityState;
};
SectorReadout ReadoutFor(const AppState& state, int x, int y);

// Turns every Unknown sector into Water; the count of sectors changed.
int ConvertUnknownsToWater(MapData& map);

} // namespace orrelwick
