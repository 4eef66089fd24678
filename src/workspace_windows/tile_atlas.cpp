/*
 * Loads tile pictures, gathers them in one opaque atlas image and draws sector markers from it.
 * LoadPicture fills pctLoad, and Paint then copies a picture into pctGraphics, where it stays
 * until painted over or cleared. DrawSectorMarker reads atlas cells, whose positions come from the
 * application state.
 */
#include "workspace_windows/tile_atlas.h"

#include "model/app_state.h"

#include <QPainter>

namespace orrelwick {

QImage LoadPictureFile(const std::string& path)
{
    QImage picture(QString::fromLocal8Bit(path.c_str()));
    if (picture.isNull())
        return picture;
    // Keeps transparency and gives one fixed 32-bit layout whatever the file held.
    return picture.convertToFormat(QImage::Format_ARGB32);
}

frmGraphics::frmGraphics() : pctGraphics(Width, Height, QImage::Format_RGB32)
{
    // A new QImage has undefined pixels, so cells not yet painted would show garbage.
    pctGraphics.fill(Qt::black);
}

void frmGraphics::Clear(int x, int y)
{
    QPainter painter(&pctGraphics);
    painter.fillRect(x, y, CellSize, CellSize, Qt::black);
}

bool frmGraphics::LoadPicture(const std::string& path)
{
    // Replaces the earlier picture even when loading fails.
    pctLoad = LoadPictureFile(path);
    return !pctLoad.isNull();
}

void frmGraphics::Paint(const QImage& picture, int x, int y)
{
    if (picture.isNull())
        return;
    // The atlas is opaque: transparent parts of a picture become black, which the note
    // sprite needs for its OR copy.
    QPainter painter(&pctGraphics);
    // Drawing blends over what is there, so without this fill the old tile would show through
    // transparent parts.
    painter.fillRect(QRect(QPoint(x, y), picture.size()), Qt::black);
    painter.drawImage(x, y, picture);
}

void DrawSectorMarker(const raster::Canvas& view, int x0, int y0, const raster::Source& atlas, const AppState& state,
                      SectorMarker marker)
{
    constexpr int Cell = frmGraphics::CellSize;
    auto blitCell = [&](int cell, raster::RasterOp op) {
        raster::Blit(view, x0, y0, atlas, state.TileX(cell), state.TileY(cell), Cell, Cell, op);
    };
    switch (marker) {
    case SectorMarker::Note:
        // The mask must come first: its black pixels clear the note's shape to black, and the OR
        // then puts the sprite's colours there. In the other order the mask would wipe out the
        // sprite.
        blitCell(frmGraphics::NoteMaskCell, raster::RasterOp::And);
        blitCell(frmGraphics::NoteSpriteCell, raster::RasterOp::Or);
        break;
    case SectorMarker::Dungeon: blitCell(frmGraphics::DungeonCell, raster::RasterOp::Copy); break;
    case SectorMarker::Special: blitCell(frmGraphics::SpecialCell, raster::RasterOp::Copy); break;
    case SectorMarker::None: break;
    }
}

} // namespace orrelwick
