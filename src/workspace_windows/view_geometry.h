#pragma once
// The arithmetic of the main window's layout and of the view origin, apart from the widgets
// so that it can be checked on its own. Window sizes are in twips, 15 to a pixel.

#include "model/app_state.h"
#include "platform/twips.h"

#include <QRect>

namespace orrelwick {

constexpr int CellPixels = 16;

// Sectors that fit across a view of `pixels`; never more than the map has.
inline std::int16_t ViewCellsFor(int pixels)
{
    const int cells = pixels > 0 ? pixels / CellPixels : 0;
    return static_cast<std::int16_t>(cells < MapSide ? cells : MapSide);
}

// Where the layout puts its controls, in pixels of the window's client area (Frame4 in
// pixels of Frame2).
struct MainLayout {
    QRect frame2;
    int frame4Top = 0;
    int line1Right = 0;
    QRect picture1;
    QRect hscroll;
    QRect vscroll;
};

struct LayoutDesign {
    int frame2WidthTwips;
    int miniMapHeightTwips;
    int scrollBarTwips;   // thickness of a scroll bar
    int pictureMinTwips;  // the view never gets smaller than this
};

// The resize arithmetic for a window of outer size width by height twips.
MainLayout ComputeMainLayout(int widthTwips, int heightTwips, const LayoutDesign& design);

// The origin kept inside the map: above 200 - ViewCols becomes 200 - ViewCols, then below 0
// becomes 0 (likewise for ViewTop).
void ClampViewOrigin(AppState& state);

// The origin that shows sector (x, y) in view column Int(ViewCols / 2) and row Int(ViewRows / 2),
// clamped as ClampViewOrigin does.
void CentreOrigin(AppState& state, int x, int y);

} // namespace orrelwick
