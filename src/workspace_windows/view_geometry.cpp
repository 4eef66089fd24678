/*
 * Turns a window size in twips into pixel rectangles for the picture, its scroll bars and the side
 * frame, and keeps the view origin in AppState on the map. The layout is a pure calculation, while
 * the origin functions write ViewLeft and ViewTop in place. They read ViewCols and ViewRows, so
 * those counts must be current before either is called.
 */
#include "workspace_windows/view_geometry.h"

#include <algorithm>

namespace orrelwick {

MainLayout ComputeMainLayout(int widthTwips, int heightTwips, const LayoutDesign& design)
{
    const int w = widthTwips;
    const int h = heightTwips;
    MainLayout layout;

    const int pictureTop = 1350;
    layout.frame2 = QRect(TwipsToPixels(w - design.frame2WidthTwips - 200), TwipsToPixels(20),
                          TwipsToPixels(design.frame2WidthTwips), TwipsToPixels(h - 850));
    layout.frame4Top = TwipsToPixels(pictureTop - design.miniMapHeightTwips + 500);
    layout.line1Right = TwipsToPixels(w);

    // A window below its minimum size (as while it is being made) still gets a usable view.
    const int pictureHeight = std::max(h - 2450, design.pictureMinTwips);
    const int pictureWidth = std::max(w - 2500, design.pictureMinTwips);
    const int pictureLeft = 100;
    layout.picture1 = QRect(TwipsToPixels(pictureLeft), TwipsToPixels(pictureTop), TwipsToPixels(pictureWidth),
                            TwipsToPixels(pictureHeight));
    // Placed from the picture size after its minimum is applied, so the bar stays below the
    // picture even in a tiny window.
    layout.hscroll = QRect(TwipsToPixels(pictureLeft), TwipsToPixels(pictureTop + pictureHeight + 10),
                           TwipsToPixels(pictureWidth), TwipsToPixels(design.scrollBarTwips));
    layout.vscroll = QRect(TwipsToPixels(pictureLeft + pictureWidth + 10), TwipsToPixels(pictureTop),
                           TwipsToPixels(design.scrollBarTwips), TwipsToPixels(pictureHeight));
    return layout;
}

namespace {

std::int16_t Clamped(int origin, int viewCells)
{
    // The upper limit comes first: if viewCells exceeds MapSide, the negative origin it gives is
    // then raised to 0.
    if (origin > MapSide - viewCells)
        origin = MapSide - viewCells;
    if (origin < 0)
        origin = 0;
    return static_cast<std::int16_t>(origin);
}

} // namespace

void ClampViewOrigin(AppState& state)
{
    state.ViewLeft = Clamped(state.ViewLeft, state.ViewCols);
    state.ViewTop = Clamped(state.ViewTop, state.ViewRows);
}

void CentreOrigin(AppState& state, int x, int y)
{
    // Integer halving: 25 columns and x = 100 give 88, so x is column 12 counted from 0.
    state.ViewLeft = Clamped(x - state.ViewCols / 2, state.ViewCols);
    state.ViewTop = Clamped(y - state.ViewRows / 2, state.ViewRows);
}

} // namespace orrelwick
