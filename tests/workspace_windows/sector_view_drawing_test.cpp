// The pixels of the sector view and the minimap.
#include "support/gui/main_window_fixture.h"

#include "workspace_windows/picture_box.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orrelwick::testing {
namespace {

// QImage::pixel returns the alpha in the top byte, so these opaque values compare equal to it
// directly.
constexpr QRgb Black = 0xff000000u;
constexpr QRgb White = 0xffffffffu;

// Fixes the view at origin (0, 0) with 30 by 21 cells of 16 pixels, so that sector (x, y) starts
// at pixel (16 * (x - 1), 16 * (y - 1)). The helpers and the pixel numbers in the tests rely on
// this; a test that moves the origin can't use Cell for the sectors it names.
class SectorViewDrawing : public ::testing::Test {
protected:
    MainWindowHarness h;
    // Borrowed from the harness state, which owns the map; valid only once Start has succeeded.
    MapData* map = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(h.Start());
        map = h.state.map.get();
        h.state.ViewLeft = 0;
        h.state.ViewTop = 0;
        h.state.ViewCols = 30;
        h.state.ViewRows = 21;
        h.window->Picture1->Place(QRect(0, 0, 490, 340));  // 486 pixels inside: 6 beyond the last cell
    }

    void Redraw()
    {
        // Clearing first makes sure that a pixel found afterwards comes from this redraw and not
        // from an earlier one.
        h.window->Picture1->Cls();
        h.window->RedrawView();
    }
    QRgb At(int x, int y) const { return h.View().pixel(x, y); }

    // What painting a Road does at sector (x, y) of the view at origin (0, 0): the terrain and
    // the road tile, then Draw_Roads.
    void PaintRoad(int x, int y)
    {
        map->Terrain(x, y) = TerrainRoad;
        // Draw_Roads takes no arguments: the sector is handed over in the state, columns in LoopJ
        // and HitCol, rows in LoopI and HitRow.
        h.state.LoopJ = static_cast<std::int16_t>(x);
        h.state.LoopI = static_cast<std::int16_t>(y);
        h.state.HitCol = static_cast<std::int16_t>(x);
        h.state.HitRow = static_cast<std::int16_t>(y);
        QImage& image = h.window->Picture1->Image();
        // The tile covers all 256 pixels of the cell, so earlier road lines in it are gone before
        // Draw_Roads adds the new ones.
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx)
                image.setPixel(16 * (x - 1) + dx, 16 * (y - 1) + dy, TileColour(TerrainRoad));
        h.window->Draw_Roads();
    }
    // Pixel (dx, dy) of the cell showing sector (x, y) at origin (0, 0).
    QRgb Cell(int x, int y, int dx, int dy) const { return At(16 * (x - 1) + dx, 16 * (y - 1) + dy); }

    // The black pixels of one cell, inside its 16 by 16 square.
    std::vector<std::pair<int, int>> InkOf(int x, int y) const
    {
        std::vector<std::pair<int, int>> ink;
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx)
                if (Cell(x, y, dx, dy) == Black)
                    ink.emplace_back(dx, dy);
        return ink;
    }
};

TEST_F(SectorViewDrawing, NothingIsDrawnWhileRedrawIsNotAllowed)
{
    h.window->Picture1->Cls();
    h.window->MiniMap->Cls();
    map->Terrain(5, 5) = TerrainWater;
    map->Terrain(2, 2) = TerrainWater;
    // Taken after the terrain changed but before the refresh. Sector (5, 5) lies in the view and
    // (2, 2) is one the minimap samples, so a refresh that did draw would alter both images.
    const QImage viewBefore = h.View();
    const QImage miniBefore = h.MiniMap();
    h.state.RedrawAllowed = 0;
    h.window->Refresh_Map();
    EXPECT_EQ(h.View(), viewBefore);
    EXPECT_EQ(h.MiniMap(), miniBefore);
}

TEST_F(SectorViewDrawing, EveryCellShowsItsTileWithTheBorderLinesOnTop)
{
    map->Terrain(3, 2) = TerrainDesert;
    map->Terrain(200, 200) = TerrainCity;
    Redraw();
    EXPECT_EQ(Cell(3, 2, 5, 9), TileColour(TerrainDesert));
    // Pixels (15, 15) here and (0, 0) of the next cell mark the boundary: a tile fills its own
    // square and does not spill over.
    EXPECT_EQ(Cell(3, 2, 15, 15), TileColour(TerrainDesert));
    EXPECT_EQ(Cell(4, 2, 0, 0), TileColour(TerrainUnknown));
    // Top and left border lines over the first row and column of cells.
    EXPECT_EQ(At(200, 0), Black);
    EXPECT_EQ(At(0, 200), Black);
    EXPECT_EQ(At(1, 1), TileColour(TerrainUnknown));
    // Right of the last whole cell the view keeps its background.
    EXPECT_EQ(At(483, 100), h.window->Picture1->BackColor().rgb());
}

TEST_F(SectorViewDrawing, ARefusedSettlementLeavesTheCellAsItWas)
{
    // Fills every settlement slot, so that painting one more must be refused. Row 30 is below the
    // 21 rows shown, which keeps these entries out of the images compared.
    for (int n = 1; n <= MaxSettlement; ++n) {
        map->SettUsed(n) = 1;
        map->SettX(n) = static_cast<std::uint8_t>(n);
        map->SettY(n) = 30;
    }
    map->Terrain(5, 5) = TerrainMarsh;
    map->SectorNote(5, 5) = "a note";
    map->Terrain(8, 5) = TerrainRoad;
    map->Terrain(9, 5) = TerrainRoad;
    // The icon index is the terrain code less one.
    h.window->iconselect_Click(TerrainVillage - 1);
    // Sector (5, 5) has a note marker to lose and (8, 5) has a road join to its neighbour.
    // Comparing whole images also catches damage outside the clicked cell.
    for (const int x : {5, 8}) {
        SCOPED_TRACE(x);
        Redraw();
        const QImage before = h.View();
        // Each pass expects exactly one message, so the one from the pass before must go.
        h.prompts.messages.clear();
        h.window->Picture1_MouseDown(2, 0, 16 * (x - 1) + 3, 16 * 4 + 3);
        h.window->Picture1_Click();
        ASSERT_EQ(h.prompts.messages.size(), 1u);
        EXPECT_EQ(h.View(), before);
    }
    // Confirms that a marker was there at all; two images without one would also have been equal.
    EXPECT_EQ(Cell(5, 5, 3, 3), NoteSpriteColour);
}

TEST_F(SectorViewDrawing, TerrainCodesWithoutATileShowTheEmptyCell)
{
    map->Terrain(4, 4) = 0;
    map->Terrain(5, 4) = 19;
    map->Terrain(6, 4) = 255;
    Redraw();
    for (int x = 4; x <= 6; ++x)
        EXPECT_EQ(Cell(x, 4, 8, 8), Black) << x;
}

TEST_F(SectorViewDrawing, RoadJoins)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::pair<int, int>, int>> terrain;  // sector, code
        // A lone road is the dot (7, 7). A join runs from that dot to the middle of the shared
        // edge, which is (15, 8) to the east, so the line steps from row 7 to row 8 on its way,
        // between dx 11 and 12.
        std::vector<std::pair<int, int>> ink;                      // black pixels of the road at (5, 5)
    };
    using P = std::pair<int, int>;
    const std::vector<Case> cases = {
        {"alone", {}, {P(7, 7)}},
        {"road east", {{P(6, 5), TerrainRoad}}, {P(7, 7), P(8, 7), P(9, 7), P(10, 7), P(11, 7), P(12, 8), P(13, 8),
                                                 P(14, 8), P(15, 8)}},
        {"town north", {{P(5, 4), TerrainTown}}, {P(8, 0), P(8, 1), P(8, 2), P(8, 3), P(7, 4), P(7, 5), P(7, 6),
                                                  P(7, 7)}},
        {"field west does not join", {{P(4, 5), TerrainField}}, {P(7, 7)}},
    };
    for (const Case& c : cases) {
        map->Terrain(5, 5) = TerrainRoad;
        for (const auto& [sector, code] : c.terrain)
            map->Terrain(sector.first, sector.second) = static_cast<std::uint8_t>(code);
        Redraw();
        auto ink = InkOf(5, 5);
        auto expected = c.ink;
        // InkOf lists by rows and the cases list along the road, so both are sorted before they
        // are compared.
        std::sort(ink.begin(), ink.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ink, expected) << c.name;
        // Puts the neighbours back, or the next case would still join to them. The road at (5, 5)
        // is set anew in each pass.
        for (const auto& [sector, code] : c.terrain)
            map->Terrain(sector.first, sector.second) = TerrainUnknown;
    }
}

TEST_F(SectorViewDrawing, TwoRoadsMeetAtOnePixelOfTheirCommonEdge)
{
    map->Terrain(5, 5) = TerrainRoad;
    map->Terrain(6, 5) = TerrainRoad;
    map->Terrain(7, 5) = TerrainTown;  // draws no lines of its own
    Redraw();
    // On the image this is pixel (79, 72), and the next cell's (0, 8) is (80, 72): side by side,
    // so the road has no gap at the edge.
    EXPECT_EQ(Cell(5, 5, 15, 8), Black);
    EXPECT_EQ(Cell(6, 5, 0, 8), Black);   // the right cell's west join starts at its (0, 8)
    EXPECT_EQ(Cell(6, 5, 15, 8), Black);  // and its east join runs into the town
    EXPECT_TRUE(InkOf(7, 5).empty());
}

TEST_F(SectorViewDrawing, RoadAtTheMapEdgeDrawsNothingTowardsColumnZero)
{
    map->Terrain(1, 5) = TerrainRoad;
    map->Terrain(2, 5) = TerrainRoad;
    Redraw();
    const auto ink = InkOf(1, 5);
    // Allowed are the border line and the part from the road's dot at dx 7 eastwards. Black at dx
    // 1 to 6 would be a join to a sector that does not exist.
    for (const auto& [dx, dy] : ink)
        EXPECT_TRUE(dx == 0 || dx >= 7) << dx << "," << dy;  // column 0 is the border line
    EXPECT_EQ(Cell(1, 5, 15, 8), Black);
    EXPECT_NE(Cell(1, 5, 3, 8), Black);
}

TEST_F(SectorViewDrawing, DrawRoadsDrawsWhatAFullRedrawDraws)
{
    // Roads all round (5, 5) plus a village; painting (5, 5) as Road joins all of them.
    const int around[8][2] = {{4, 5}, {6, 5}, {5, 4}, {5, 6}, {4, 4}, {6, 4}, {4, 6}, {6, 6}};
    for (const auto& s : around)
        map->Terrain(s[0], s[1]) = TerrainRoad;
    // Replaces the road just set at (6, 6), so one diagonal neighbour is a settlement.
    map->Terrain(6, 6) = TerrainVillage;
    Redraw();
    // Painted over an existing picture, so Draw_Roads must also add the neighbours' lines towards
    // the new road, not only those inside (5, 5).
    PaintRoad(5, 5);
    const QImage painted = h.View();
    Redraw();
    // The nine cells around (5, 5) cover pixels 48 to 95 each way. The square compared, 40 to 111,
    // adds a rim that shows whether anything was drawn too far out.
    EXPECT_EQ(painted.copy(40, 40, 72, 72), h.View().copy(40, 40, 72, 72));
}

TEST_F(SectorViewDrawing, DrawRoadsLeavesTheStripBeyondTheLastCell)
{
    map->Terrain(31, 5) = TerrainRoad;  // just right of the 30 columns shown
    Redraw();
    PaintRoad(30, 5);
    EXPECT_EQ(Cell(30, 5, 15, 8), Black);  // this cell's join towards it
    // Sector (31, 5) would start at pixel 480, and its west join would run along this very row, 16
    // * 4 + 8 = 72. The join must stop at the last visible cell.
    for (int x = 480; x < 486; ++x)
        EXPECT_EQ(At(x, 16 * 4 + 8), h.window->Picture1->BackColor().rgb()) << x;
}

TEST_F(SectorViewDrawing, NoteMarkersAndIcons)
{
    struct Case {
        const char* note;
        int terrain;
        int extraGraphics;
        QRgb centre;  // pixel (8, 8) of the cell
        QRgb block;   // pixel (3, 3): the note sprite's block
    };
    const QRgb tile = TileColour(TerrainForest);
    // A plain marker covers (3, 3) but leaves the centre to the tile, while an icon covers both.
    // The prefix counts only in capitals and at the very start of the note; without extra graphics
    // it falls back to the plain marker. A note of blanks draws nothing, nor does a note on a
    // town.
    const Case cases[] = {
        {"a note", TerrainForest, 1, tile, NoteSpriteColour},
        {"   ", TerrainForest, 1, tile, tile},
        {"DUNGEON: Deep. 3+ levels.", TerrainForest, 1, DungeonColour, DungeonColour},
        {"DUNGEON: Deep. 3+ levels.", TerrainRoad, 1, DungeonColour, DungeonColour},
        {"SPECIAL: a well", TerrainForest, 1, SpecialColour, SpecialColour},
        {"dungeon: lower case", TerrainForest, 1, tile, NoteSpriteColour},
        {" DUNGEON: blank first", TerrainForest, 1, tile, NoteSpriteColour},
        {"DUNGEON: without icons", TerrainForest, 0, tile, NoteSpriteColour},
        {"SPECIAL: without icons", TerrainForest, 0, tile, NoteSpriteColour},
        {"a town's note", TerrainTown, 1, TileColour(TerrainTown), TileColour(TerrainTown)},
    };
    for (const Case& c : cases) {
        map->Terrain(9, 9) = static_cast<std::uint8_t>(c.terrain);
        map->SectorNote(9, 9) = c.note;
        h.state.options.ExtraGraphics = static_cast<std::uint8_t>(c.extraGraphics);
        Redraw();
        EXPECT_EQ(Cell(9, 9, 8, 8), c.centre) << c.note;
        EXPECT_EQ(Cell(9, 9, 3, 3), c.block) << c.note;
    }
}

TEST_F(SectorViewDrawing, FootprintsShowTheStartAndRepeatedVisits)
{
    // A walk (10, 10) -> (11, 10) -> (10, 10).
    h.state.PathX(0) = 10;
    h.state.PathY(0) = 10;
    h.state.FootCount(10, 10) = 2;
    h.state.FootCount(11, 10) = 1;
    h.state.FootCount(12, 10) = 1;
    h.state.FootCount(13, 10) = 3;
    Redraw();
    // The colour number is 1 for a single visit, with 1 more on the start sector and 2 more for
    // repeated visits. The start visited twice gives 1 + 1 + 2 = 4, and three visits elsewhere
    // give 3.
    const std::pair<int, QRgb> expected[] = {{10, FootColour(4)}, {11, FootColour(1)}, {12, FootColour(1)},
                                             {13, FootColour(3)}};
    for (const auto& [x, colour] : expected) {
        EXPECT_EQ(Cell(x, 10, 4, 3), colour) << x;
        EXPECT_EQ(Cell(x, 10, 11, 12), colour) << x;  // 8 by 10 from (4, 3)
        // The three spots checked here and below lie just left of, right of and under the
        // footprint, where the tile must still show.
        EXPECT_EQ(Cell(x, 10, 3, 3), TileColour(TerrainUnknown)) << x;
        EXPECT_EQ(Cell(x, 10, 12, 3), TileColour(TerrainUnknown)) << x;
        EXPECT_EQ(Cell(x, 10, 4, 13), TileColour(TerrainUnknown)) << x;
    }
    h.state.PathX(0) = 11;  // a start visited once
    Redraw();
    // Moving the start alone changes the colour: still one visit, but 1 + 1 = 2 now.
    EXPECT_EQ(Cell(11, 10, 4, 3), FootColour(2));
}

TEST_F(SectorViewDrawing, MiniMapSamplesTheEvenSectors)
{
    map->Terrain(1, 1) = TerrainWater;  // odd column and row: never sampled
    map->Terrain(2, 2) = TerrainDesert;
    map->Terrain(200, 200) = TerrainCity;
    map->Terrain(100, 60) = TerrainHill;
    h.state.ViewLeft = 100;  // keep the view rectangle away from the pixels looked at
    h.state.ViewTop = 100;
    Redraw();
    const QImage mini = h.MiniMap();
    EXPECT_EQ(mini.size(), QSize(100, 100));
    // Sector (x, y) with even x and y goes to pixel (x / 2 - 1, y / 2 - 1): (2, 2) to (0, 0),
    // (200, 200) to (99, 99) and (100, 60) to (49, 29).
    EXPECT_EQ(mini.pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(mini.pixel(99, 99), qRgb(255, 30, 0));
    EXPECT_EQ(mini.pixel(49, 29), qRgb(200, 200, 200));
    EXPECT_EQ(mini.pixel(1, 0), qRgb(0, 0, 0));
    // The water at (1, 1) is the only water set, so its blue may not turn up anywhere on the
    // minimap.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_NE(mini.pixel(x, y), qRgb(0, 0, 200)) << x << "," << y;
}

TEST_F(SectorViewDrawing, MiniMapViewRectangleHasTheLongerRightEdge)
{
    Redraw();  // origin (0, 0), 30 by 21: L 0, T 0, W 15, H 10
    const QImage mini = h.MiniMap();
    auto white = [&](int x, int y) { return mini.pixel(x, y) == White; };
    // Sizes are halved and rounded down, 30 / 2 = 15 and 21 / 2 = 10. Both ends are included, so
    // the edges run over 0 to 15 and 0 to 10.
    for (int x = 0; x <= 15; ++x) {
        EXPECT_TRUE(white(x, 0)) << x;
        EXPECT_TRUE(white(x, 10)) << x;
    }
    for (int y = 0; y <= 10; ++y) {
        EXPECT_TRUE(white(0, y)) << y;
        EXPECT_TRUE(white(15, y)) << y;
    }
    EXPECT_FALSE(white(16, 0));
    EXPECT_FALSE(white(0, 11));
    EXPECT_FALSE(white(15, 11));
    EXPECT_FALSE(white(7, 5));

    // A new redraw leaves no trace of the old rectangle.
    h.state.ViewLeft = 40;
    h.state.ViewTop = 40;
    // RedrawView is called without Redraw, which would clear only the large picture anyway. The
    // minimap has to be repainted over the old rectangle, and the new corner is at 40 / 2 = 20.
    h.window->RedrawView();
    EXPECT_FALSE(h.MiniMap().pixel(7, 0) == White);
    EXPECT_TRUE(h.MiniMap().pixel(20, 20) == White);
}

TEST_F(SectorViewDrawing, UnknownCodesTakeTheColourBeforeThem)
{
    map->Terrain(2, 2) = 0;  // the first pixel sampled: black after the reset
    map->Terrain(4, 2) = TerrainWater;
    map->Terrain(6, 2) = 0;
    map->Terrain(8, 2) = 77;
    h.state.ViewLeft = 100;
    h.state.ViewTop = 100;
    Redraw();
    const QImage mini = h.MiniMap();
    EXPECT_EQ(mini.pixel(0, 0), qRgb(0, 0, 0));
    // Sectors (6, 2) and (8, 2) both take the blue of the water at (4, 2), so the colour carries
    // over more than one unknown code. This depends on the row being sampled from left to right.
    EXPECT_EQ(mini.pixel(2, 0), qRgb(0, 0, 200));
    EXPECT_EQ(mini.pixel(3, 0), qRgb(0, 0, 200));
}

} // namespace
} // namespace orrelwick::testing
