#pragma once
// The hidden picture window that holds the tile atlas: 16 by 16 pixel cells of terrain tiles
// and markers, from which the sector view is drawn. A picture is loaded into pctLoad first and
// then painted into the atlas pctGraphics, which keeps it.

#include "workspace_windows/raster.h"
#include "workspace/terrain_painting.h"

#include <QImage>
#include <QObject>

#include <string>

namespace orrelwick {

class frmGraphics {
public:
    static constexpr int CellSize = 16;
    // Cells of the marker row.
    static constexpr int NoteSpriteCell = 20;
    static constexpr int NoteMaskCell = 21;
    static constexpr int DungeonCell = 22;
    static constexpr int SpecialCell = 23;
    static constexpr int Width = 26 * CellSize;
    static constexpr int Height = 2 * CellSize + 1 + 7;  // two rows, the second at y = 17

    frmGraphics();

    QString Caption() const { return QStringLiteral("Graphic Set"); }

    // Loads a picture file into pctLoad; false (and an empty pctLoad) when it cannot be read.
    bool LoadPicture(const std::string& path);

    // Paints a picture into the atlas at (x, y) in its own size.
    void Paint(const QImage& picture, int x, int y);
    void PaintLoaded(int x, int y) { Paint(pctLoad, x, y); }
    void Clear(int x, int y);  // empties the cell at (x, y)

    const QImage& Image() const { return pctGraphics; }

    QImage pctLoad;
    QImage pctGraphics;  // Format_RGB32
};

struct AppState;

// Draws a sector's marker over the cell at (x0, y0) of the view: the note by its mask (AND)
// and sprite (OR), the dungeon and special icons copied whole.
void DrawSectorMarker(const raster::Canvas& view, int x0, int y0, const raster::Source& atlas, const AppState& state,
                      SectorMarker marker);

// Reads a picture file (BMP or GIF) as an ARGB32 image; a null image when it cannot be read.
QImage LoadPictureFile(const std::string& path);

} // namespace orrelwick
