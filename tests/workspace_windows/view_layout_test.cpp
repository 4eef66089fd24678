// The main window's layout, scrolling, centring, minimap mouse handling and pointer.
#include "support/gui/main_window_fixture.h"

#include "workspace_windows/picture_box.h"
#include "workspace_windows/view_geometry.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace orrelwick::testing {
namespace {

// Lengths in twips, 15 to the pixel. The last one is two cells of 16 pixels plus 60 twips: 2 * 16
// * 15 + 60 = 540.
constexpr LayoutDesign Design = {1815, 1565, 255, 2 * CellPixels * TwipsPerPixel + 60};

TEST(MainLayout, TwipArithmetic)
{
    // A window of 9760 by 7550 twips leaves the view 484 by 340 pixels outside its border.
    const MainLayout layout = ComputeMainLayout(9760, 7550, Design);
    // The size follows from fixed margins: (9760 - 2500) / 15 = 484 and (7550 - 2450) / 15 = 340.
    // Less 4 pixels of border this leaves 480 by 336, which is 30 by 21 cells.
    EXPECT_EQ(layout.picture1, QRect(7, 90, 484, 340));
    // The horizontal bar sits one pixel below the view (90 + 340 + 1), while the vertical one
    // starts right at its edge (7 + 484).
    EXPECT_EQ(layout.hscroll, QRect(7, 431, 484, 17));
    EXPECT_EQ(layout.vscroll, QRect(491, 90, 17, 340));
    EXPECT_EQ(layout.frame2, QRect(516, 1, 121, 447));
    EXPECT_EQ(layout.frame4Top, 19);
    EXPECT_EQ(layout.line1Right, 651);
}

// Only whole cells count, so 15 pixels give none, and the result stops at the map's 200 sectors
// although 5000 / 16 would be 312.
TEST(MainLayout, ViewCellsNeverExceedTheMap)
{
    EXPECT_EQ(ViewCellsFor(480), 30);
    EXPECT_EQ(ViewCellsFor(336), 21);
    EXPECT_EQ(ViewCellsFor(15), 0);
    EXPECT_EQ(ViewCellsFor(3200), 200);
    EXPECT_EQ(ViewCellsFor(5000), 200);
}

class ViewLayout : public ::testing::Test {
protected:
    MainWindowHarness h;

    // A fatal failure in SetUp keeps the test body from running on a window that did not start.
    void SetUp() override { ASSERT_TRUE(h.Start()); }

    void ResizeTo(int width, int height)
    {
        h.window->resize(width, height);
        // Called directly, so the layout is done on return and does not wait for a resize event to
        // be delivered.
        h.window->Form_Resize();
    }
    // A view of cols by rows sectors, as a layout would leave it.
    void UseView(int cols, int rows)
    {
        h.state.ViewCols = static_cast<std::int16_t>(cols);
        h.state.ViewRows = static_cast<std::int16_t>(rows);
        // Lowering a maximum below the bar's value moves the value and emits a change. The flag
        // keeps that from being taken for scrolling while the ranges are set.
        h.state.SuppressScrollEvents = 1;
        h.window->hscroll->setMaximum(200 - cols);
        h.window->vscroll->setMaximum(200 - rows);
        h.state.SuppressScrollEvents = 0;
    }
};

TEST_F(ViewLayout, ResizeSetsViewSizeAndScrollRanges)
{
    for (const QSize size : {QSize(900, 640), QSize(1000, 700), QSize(1920, 1080)}) {
        ResizeTo(size.width(), size.height());
        // The layout works on the window's outer size, its frame included.
        const QSize outer = h.window->frameGeometry().size();
        const QSize inner = h.window->Picture1->InnerSize();
        // For an outer width of 900: 900 * 15 - 2500 = 11000 twips, 733 pixels, 729 inside the
        // border. That makes 45 columns, a scroll maximum of 155 and a page step of 22.
        EXPECT_EQ(inner.width(), TwipsToPixels(outer.width() * 15 - 2500) - 4);
        EXPECT_EQ(inner.height(), TwipsToPixels(outer.height() * 15 - 2450) - 4);
        EXPECT_EQ(h.state.ViewPixelWidth, inner.width());
        EXPECT_EQ(h.state.ViewCols, inner.width() / 16);
        EXPECT_EQ(h.state.ViewRows, inner.height() / 16);
        EXPECT_EQ(h.window->hscroll->maximum(), 200 - h.state.ViewCols);
        EXPECT_EQ(h.window->vscroll->maximum(), 200 - h.state.ViewRows);
        EXPECT_EQ(h.window->hscroll->pageStep(), h.state.ViewCols / 2);
        EXPECT_EQ(h.window->vscroll->pageStep(), h.state.ViewRows / 2);
        EXPECT_EQ(h.window->hscroll->singleStep(), 2);
        // Both flags must be back at 0 after a layout; a suppression left on would make the bars
        // stop moving the view.
        EXPECT_EQ(h.state.SuppressScrollEvents, 0);
        EXPECT_EQ(h.state.RedrawAllowed, 0);
    }
}

TEST_F(ViewLayout, GrowingAtTheMapEdgePullsTheOriginBack)
{
    ResizeTo(900, 640);
    h.state.ViewLeft = static_cast<std::int16_t>(200 - h.state.ViewCols);
    h.state.ViewTop = static_cast<std::int16_t>(200 - h.state.ViewRows);
    // Brings the bars to the origin just written, so that bars and state both start at the map's
    // edge.
    h.window->SetScrollBars();
    // With a frameless window, 45 columns grow to 76. An origin left at 155 would run to column
    // 231, so it has to drop to 124.
    ResizeTo(1400, 900);
    EXPECT_EQ(h.state.ViewLeft, 200 - h.state.ViewCols);
    EXPECT_EQ(h.state.ViewTop, 200 - h.state.ViewRows);
    EXPECT_EQ(h.window->hscroll->value(), h.state.ViewLeft);
    EXPECT_EQ(h.window->vscroll->value(), h.state.ViewTop);
}

TEST_F(ViewLayout, AViewWiderThanTheMapShowsTheWholeMapOnce)
{
    h.state.map->Terrain(200, 1) = TerrainWater;
    // About 214 cells would fit in this width, so the cap of 200 applies and the origin has no
    // room to move.
    ResizeTo(3600, 900);
    EXPECT_EQ(h.state.ViewCols, 200);
    EXPECT_EQ(h.state.ViewLeft, 0);
    EXPECT_EQ(h.window->hscroll->maximum(), 0);
    // The centre of the 200th cell, which shows that the last column is really drawn.
    EXPECT_EQ(h.window->Picture1->Image().pixel(16 * 199 + 8, 8), TileColour(TerrainWater));
}

TEST_F(ViewLayout, ScrollingMovesAndRedrawsUnlessBusy)
{
    ResizeTo(1000, 700);
    h.state.map->Terrain(3, 1) = TerrainWater;

    // An origin of 2 puts sector 3 in the first column, so its Water appears at the centre of the
    // first cell.
    h.window->hscroll->setValue(2);
    EXPECT_EQ(h.state.ViewLeft, 2);
    EXPECT_EQ(h.window->Picture1->Image().pixel(8, 8), TileColour(TerrainWater));

    // While Busy the origin still follows the bars and only the drawing is left out, so the
    // picture keeps the Water of the earlier position.
    h.state.Busy = 1;
    h.window->hscroll->setValue(0);
    h.window->vscroll->setValue(4);
    EXPECT_EQ(h.state.ViewLeft, 0);
    EXPECT_EQ(h.state.ViewTop, 4);
    EXPECT_EQ(h.window->Picture1->Image().pixel(8, 8), TileColour(TerrainWater));  // not redrawn
    h.state.Busy = 0;

    h.state.SuppressScrollEvents = 1;
    h.window->vscroll->setValue(0);
    EXPECT_EQ(h.state.ViewTop, 4);
    h.state.SuppressScrollEvents = 0;
}

TEST_F(ViewLayout, CentreViewOnSector)
{
    struct Case {
        int x, y, left, top;
    };
    // The origin is the sector less half the view, held between 0 and 200 less the view: 100 - 15
    // = 85 and 100 - 10 = 90, whereas 200 - 15 = 185 is cut to 170.
    const Case cases[] = {{1, 1, 0, 0}, {200, 200, 170, 179}, {100, 100, 85, 90}, {16, 200, 1, 179}};
    for (const Case& c : cases) {
        UseView(30, 21);
        h.window->CentreViewOnSector(c.x, c.y);
        EXPECT_EQ(h.state.ViewLeft, c.left) << c.x << "," << c.y;
        EXPECT_EQ(h.state.ViewTop, c.top) << c.x << "," << c.y;
        EXPECT_EQ(h.window->hscroll->value(), c.left);
        EXPECT_EQ(h.window->vscroll->value(), c.top);
        EXPECT_EQ(h.state.RedrawAllowed, 0);
        EXPECT_EQ(h.state.SuppressScrollEvents, 0);
    }
}

TEST_F(ViewLayout, MiniMapClickCentresOnTheFirstSectorOfThePixel)
{
    struct Case {
        int button;
        double x, y;
        int left, top;
    };
    // A minimap pixel covers two sectors, and fractions are dropped: 49.6 becomes 49, whose first
    // sector is 2 * 49 + 1 = 99, so left is 99 - 15 = 84. Rounding up would give 86.
    const Case cases[] = {{1, 0, 0, 0, 0}, {1, 49.6, 49.2, 84, 89}, {2, 49, 49, 84, 89}, {1, 99, 0, 170, 0}};
    for (const Case& c : cases) {
        UseView(30, 21);
        h.window->MiniMap_MouseDown(c.button, 0, c.x, c.y);
        EXPECT_EQ(h.state.ViewLeft, c.left) << c.x;
        EXPECT_EQ(h.state.ViewTop, c.top) << c.y;
    }
    // The last case left the origin at 170. A click at pixel 0 would move it to 0, so an unchanged
    // 170 means that Busy blocked it.
    h.state.Busy = 1;
    h.window->MiniMap_MouseDown(1, 0, 0, 0);
    EXPECT_EQ(h.state.ViewLeft, 170);
}

TEST_F(ViewLayout, MiniMapReadOut)
{
    // The read-out names the second sector of the pixel, 2 * 5 + 2 = 12, unlike the click, which
    // centres on the first.
    h.window->MiniMap_MouseMove(0, 0, 0, 5);
    EXPECT_EQ(h.window->Xbox->text(), "2");
    EXPECT_EQ(h.window->Ybox->text(), "12");
    // A held button does not stop this read-out, and a position left of the minimap is taken as
    // pixel 0.
    h.window->MiniMap_MouseMove(1, 0, -3, 20);
    EXPECT_EQ(h.window->Xbox->text(), "2");
    EXPECT_EQ(h.window->Ybox->text(), "42");
}

TEST_F(ViewLayout, CrosshairOverTheViewArrowElsewhere)
{
    QMouseEvent overView(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    // sendEvent delivers at once, so the cursor can be checked on the next line. Positions are
    // local to the receiver, which lets overPanel be sent to a second widget later.
    QApplication::sendEvent(h.window->Picture1, &overView);
    EXPECT_EQ(h.window->cursor().shape(), Qt::CrossCursor);
    QMouseEvent overPanel(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(h.window->Frame2, &overPanel);
    EXPECT_EQ(h.window->cursor().shape(), Qt::ArrowCursor);

    h.window->setCursor(Qt::WaitCursor);  // the hourglass of a long command
    EXPECT_EQ(h.window->cursor().shape(), Qt::WaitCursor);
    QApplication::sendEvent(h.window->txtStatus, &overPanel);
    EXPECT_EQ(h.window->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace orrelwick::testing
