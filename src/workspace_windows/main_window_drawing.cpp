// Drawing the sector view and the minimap from the map and the tile atlas.
#include "workspace_windows/main_window.h"

#include "model/text_rules.h"
#include "workspace_windows/picture_box.h"
#include "workspace_windows/raster.h"
#include "workspace_windows/tile_atlas.h"

#include <string_view>

namespace orrelwick {

namespace {

constexpr int Cell = frmGraphics::CellSize;
constexpr QRgb ViewPen = 0xff000000u;  // road joins and border lines
constexpr QRgb ViewRectangle = 0xffffffffu;


bool JoinsRoads(int code) { return code >= TerrainRoad && code <= TerrainCity; }

// The joins of a Road cell towards its eight neighbours, in drawing order. `opposite` is the
// index of the join that the neighbour draws back towards this cell.
struct RoadJoin {
    int dx, dy;          // where the neighbour lies
    int fromX, fromY;    // offsets in the cell
    int toX, toY;
    int opposite;
};
constexpr RoadJoin RoadJoins[8] = {
    {-1, 0, 0, 8, 7, 7, 1},     // west
    {1, 0, 7, 7, 16, 8, 0},     // east
    {0, -1, 8, 0, 7, 7, 3},     // north
    {0, 1, 7, 7, 8, 16, 2},     // south
    {-1, -1, 7, 7, 1, 0, 7},    // north-west
    {1, -1, 7, 7, 16, 0, 6},    // north-east
    {-1, 1, 7, 7, 0, 16, 5},    // south-west
    {1, 1, 7, 7, 16, 15, 4},    // south-east
};
constexpr int RoadCentre = 7;

void DrawJoin(const raster::Canvas& view, int x0, int y0, const RoadJoin& join)
{
    raster::Line(view, x0 + join.fromX, y0 + join.fromY, x0 + join.toX, y0 + join.toY, ViewPen);
}

// The centre dot and every join of a Road cell at (x0, y0) showing sector (x, y).
void DrawRoadLines(const raster::Canvas& view, const MapData& map, int x, int y, int x0, int y0)
{
    raster::SetPixel(view, x0 + RoadCentre, y0 + RoadCentre, ViewPen);
    for (const RoadJoin& join : RoadJoins) {
        if (IsMapSector(x + join.dx, y + join.dy) && JoinsRoads(map.Terrain(x + join.dx, y + join.dy)))
            DrawJoin(view, x0, y0, join);
    }
}

// Minimap colours by terrain code; codes without an entry keep the colour they follow.
struct MiniMapColour {
    bool known;
    std::uint8_t r, g, b;
};
constexpr MiniMapColour MiniMapColours[MaxTerrain + 1] = {
    {false, 0, 0, 0},                                                    // 0: no terrain
    {true, 0, 0, 0},       {true, 0, 0, 200},     {true, 104, 39, 10},   // Unknown, Water, Open
    {true, 104, 39, 10},   {true, 0, 200, 75},    {true, 0, 190, 85},    // Field, Rough, Forest
    {true, 0, 170, 90},    {true, 20, 170, 120},  {true, 230, 230, 0},   // Heavy Forest, Jungle, Barren
    {true, 255, 255, 0},   {true, 170, 170, 170}, {true, 200, 200, 200}, // Desert, Mountain, Hill
    {true, 37, 104, 10},   {true, 37, 104, 10},   {true, 255, 255, 255}, // Marsh, Swamp, Road
    {true, 255, 30, 0},    {true, 255, 30, 0},    {true, 255, 30, 0},    // Village, Town, City
};

} // namespace

void frmMain::Refresh_Map()
{
    if (state_.RedrawAllowed != 1)
        return;
    ColR = ColG = ColB = 0;

    const raster::Source atlas(atlas_->Image());
    const raster::Canvas view(Picture1->Image());
    for (state_.LoopI = 1; state_.LoopI <= state_.ViewRows; ++state_.LoopI) {
        for (state_.LoopJ = 1; state_.LoopJ <= state_.ViewCols; ++state_.LoopJ) {
            CellCol = state_.LoopJ;
            CellRow = state_.LoopI;
            SecX = static_cast<std::int16_t>(state_.ViewLeft + CellCol);
            SecY = static_cast<std::int16_t>(state_.ViewTop + CellRow);
            if (IsMapSector(SecX, SecY))
                DrawSectorCell(view, atlas, CellCol, CellRow, SecX, SecY);
        }
    }

    raster::Line(view, 0, 0, Cell * state_.ViewCols - 1, 0, ViewPen);
    raster::Line(view, 0, 0, 0, Cell * state_.ViewRows - 1, ViewPen);
    Picture1->update();
    Refresh_MiniMap();
}

void frmMain::DrawSectorCell(const raster::Canvas& view, const raster::Source& atlas, int col, int row, int x, int y)
{
    const MapData& map = *state_.map;
    const int x0 = Cell * (col - 1);
    const int y0 = Cell * (row - 1);
    const int terrain = map.Terrain(x, y);

    // Codes without a tile show the empty cell 0 of the atlas.
    const int tile = terrain <= MaxTerrain ? terrain : 0;
    raster::Blit(view, x0, y0, atlas, state_.TileX(tile), state_.TileY(tile), Cell, Cell, raster::RasterOp::Copy);
    if (terrain == TerrainRoad)
        DrawRoadLines(view, map, x, y, x0, y0);

    if (!IsSettlementTerrain(terrain))
        DrawSectorMarker(view, x0, y0, atlas, state_, MarkerFor(map.SectorNote(x, y), state_.options.ExtraGraphics == 1));

    const int footCount = state_.FootCount(x, y);
    if (footCount > 0) {
        const bool start = x == state_.PathX(0) && y == state_.PathY(0);
        const QImage& foot = footCount == 1 ? (start ? pctFoot2 : pctFoot1) : (start ? pctFoot4 : pctFoot3);
        raster::PaintPicture(view, x0 + 4, y0 + 3, foot);
    }
}

void frmMain::Refresh_MiniMap()
{
    const raster::Canvas mini(MiniMap->Image());
    const int width = std::min(100, mini.width);
    const int height = std::min(100, mini.height);
    for (int q = 0; q < height; ++q) {
        state_.LoopI = static_cast<std::int16_t>(2 * q + 2);
        QRgb* row = mini.Row(q);
        for (int p = 0; p < width; ++p) {
            state_.LoopJ = static_cast<std::int16_t>(2 * p + 2);
            TerrainColour();
            row[p] = qRgb(ColR, ColG, ColB);
        }
    }

    const int left = state_.ViewLeft / 2;
    const int top = state_.ViewTop / 2;
    const int across = state_.ViewCols / 2;
    const int down = state_.ViewRows / 2;
    raster::Line(mini, left, top, left + across, top, ViewRectangle);
    raster::Line(mini, left, top + down, left + across, top + down, ViewRectangle);
    raster::Line(mini, left, top, left, top + down, ViewRectangle);
    raster::Line(mini, left + across, top, left + across, top + down + 1, ViewRectangle);
    MiniMap->update();
}

void frmMain::TerrainColour()
{
    const int code = state_.map->Terrain(state_.LoopJ, state_.LoopI);
    if (code > MaxTerrain || !MiniMapColours[code].known)
        return;
    ColR = MiniMapColours[code].r;
    ColG = MiniMapColours[code].g;
    ColB = MiniMapColours[code].b;
}

void frmMain::Draw_Roads()
{
    const MapData& map = *state_.map;
    const raster::Canvas view(Picture1->Image());
    const int x = state_.LoopJ;
    const int y = state_.LoopI;
    const int x0 = Cell * (state_.HitCol - 1);
    const int y0 = Cell * (state_.HitRow - 1);

    raster::SetPixel(view, x0 + RoadCentre, y0 + RoadCentre, ViewPen);
    for (const RoadJoin& join : RoadJoins) {
        const int nx = x + join.dx;
        const int ny = y + join.dy;
        if (!IsMapSector(nx, ny) || !JoinsRoads(map.Terrain(nx, ny)))
            continue;
        DrawJoin(view, x0, y0, join);
        // The neighbour's join back, when its cell is one of the view's whole cells; right of
        // and below them the picture only keeps its background.
        const int col = state_.HitCol + join.dx;
        const int row = state_.HitRow + join.dy;
        const bool inView = col >= 1 && col <= state_.ViewCols && row >= 1 && row <= state_.ViewRows;
        if (inView && map.Terrain(nx, ny) == TerrainRoad)
            DrawJoin(view, x0 + Cell * join.dx, y0 + Cell * join.dy, RoadJoins[join.opposite]);
    }
    Picture1->update();
}

} // namespace orrelwick
