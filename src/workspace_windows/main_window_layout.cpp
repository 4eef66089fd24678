// The main window's layout, scrolling, centring, minimap mouse handling and pointer rules.
#include "workspace_windows/main_window.h"

#include "workspace_windows/picture_box.h"
#include "workspace_windows/view_geometry.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orrelwick {

namespace {

// The window's design: the read-out panel's width, the minimap (100 pixels inside its
// border) and the scroll bars.
constexpr LayoutDesign Design = {1815, 1565, 255, 2 * CellPixels * TwipsPerPixel + 60};

} // namespace

// The base class goes first so that its own layout follows the new size before Form_Resize places
// the controls by hand. A resize that arrives before Picture1 exists ends in Form_Resize's early
// return.
void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

// Form_Resize does nothing while the window is minimized, so a size change in that state would
// stay unapplied. Coming back from the minimized state therefore runs the layout again, whether or
// not Qt also sends a resize.
void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
            Form_Resize();
    }
}

// Turns the window size into control positions, then derives the view's size in cells from the
// placed picture, then fits the origin and the scroll bars to that. Each stage reads what the one
// before it wrote. Nothing is drawn here; Form_Resize does that afterwards.
void frmMain::PlaceControls()
{
    AppState& st = state_;
    const QRect outer = frameGeometry();
    const MainLayout layout = ComputeMainLayout(outer.width() * TwipsPerPixel, outer.height() * TwipsPerPixel, Design);
    // The sizes are the window's outer ones; the controls sit in its client area, below the menus.
    Frame2->setGeometry(layout.frame2);
    Frame4->setGeometry(0, layout.frame4Top, Frame2->width(), std::max(0, Frame2->height() - layout.frame4Top));
    Line1->setGeometry(0, 0, layout.line1Right, 2);
    Picture1->Place(layout.picture1);
    txtStatus->setGeometry(Frame5->geometry().right() + 8, Frame5->y(),
                           std::max(0, Frame2->x() - Frame5->geometry().right() - 16), Frame5->height());

    // Changing a bar's range or value can report a scroll. The flag makes ScrollTo ignore those
    // reports until both bars and the origin agree again.
    st.SuppressScrollEvents = 1;
    hscroll->setGeometry(layout.hscroll);
    vscroll->setGeometry(layout.vscroll);

    // Read after Picture1->Place, as the cell counts must come from the new inner size.
    const QSize inner = Picture1->InnerSize();
    st.ViewPixelWidth = static_cast<std::int16_t>(inner.width());
    st.ViewPixelHeight = static_cast<std::int16_t>(inner.height());
    st.ViewCols = ViewCellsFor(inner.width());
    st.ViewRows = ViewCellsFor(inner.height());

    // The origin counts the sectors left of the view, so column c shows sector ViewLeft + c. With
    // 30 columns the largest origin is MapSide - 30, which puts sector MapSide in the last column.
    // A view that grew near the map's edge is pulled back here.
    if (st.ViewLeft > MapSide - st.ViewCols)
        st.ViewLeft = static_cast<std::int16_t>(MapSide - st.ViewCols);
    if (st.ViewTop > MapSide - st.ViewRows)
        st.ViewTop = static_cast<std::int16_t>(MapSide - st.ViewRows);

    // A page is half a view, so half of the old sectors stay visible: 30 columns step by 15.
    hscroll->setPageStep(st.ViewCols / 2);
    vscroll->setPageStep(st.ViewRows / 2);
    // The maximum has to be set before the value, because a Qt scroll bar cuts a value down to its
    // current range.
    hscroll->setMaximum(MapSide - st.ViewCols);
    vscroll->setMaximum(MapSide - st.ViewRows);
    hscroll->setValue(st.ViewLeft);
    vscroll->setValue(st.ViewTop);
    st.SuppressScrollEvents = 0;
}

void frmMain::Form_Resize()
{
    if (isMinimized() || !Picture1)
        return;
    PlaceControls();
    // Refresh_Map paints whole cells only, so remains of the old picture beyond the last cell
    // would stay without this.
    Picture1->Cls();
    // Refresh_Map returns at once unless this flag is 1.
    state_.RedrawAllowed = 1;
    Refresh_Map();
    Refresh_MiniMap();
    state_.RedrawAllowed = 0;
}

// Copies the origin to the bars, so callers change ViewLeft and ViewTop first and redraw
// afterwards. Without the flag a moved bar would start a redraw of its own, with the other bar
// possibly still at its old place.
void frmMain::SetScrollBars()
{
    state_.SuppressScrollEvents = 1;
    vscroll->setValue(state_.ViewTop);
    hscroll->setValue(state_.ViewLeft);
    state_.SuppressScrollEvents = 0;
}

void frmMain::CentreViewOnSector(int x, int y)
{
    CentreOrigin(state_, x, y);
    SetScrollBars();
    RedrawView();
}

// `origin` is ViewLeft or ViewTop itself, so the assignment moves the view. The value is capped at
// the top end only; the lower end is left to the bar's minimum.
void frmMain::ScrollTo(std::int16_t& origin, int value, int viewCells)
{
    if (state_.SuppressScrollEvents == 1)
        return;
    origin = static_cast<std::int16_t>(std::min(value, MapSide - viewCells));
    // While a long operation runs the origin follows the bar; the operation redraws at its end.
    if (state_.Busy == 0)
        RedrawView();
}

void frmMain::hscroll_Change() { ScrollTo(state_.ViewLeft, hscroll->value(), state_.ViewCols); }
void frmMain::vscroll_Change() { ScrollTo(state_.ViewTop, vscroll->value(), state_.ViewRows); }

// Refresh_Map's drawing flag stays on while a scroll bar gains focus and goes off when it loses
// it; eventFilter calls these four.
void frmMain::hscroll_GotFocus() { state_.RedrawAllowed = 1; }
void frmMain::vscroll_GotFocus() { state_.RedrawAllowed = 1; }
void frmMain::hscroll_LostFocus() { state_.RedrawAllowed = 0; }
void frmMain::vscroll_LostFocus() { state_.RedrawAllowed = 0; }

// A minimap pixel stands for two sectors each way. Pixel 10 covers sectors 21 and 22, and the view
// centres on 21.
void frmMain::MiniMap_MouseDown([[maybe_unused]] int Button, [[maybe_unused]] int Shift, double X, double Y)
{
    if (state_.Busy == 1)
        return;
    const int p = static_cast<int>(std::floor(X));
    const int q = static_cast<int>(std::floor(Y));
    CentreViewOnSector(2 * p + 1, 2 * q + 1);
}

// Shows the even sector of the pair, the one whose terrain Refresh_MiniMap paints: pixel 10 gives
// 22. Rounding down turns -0.5 into -1, so a pointer just outside the left or top edge leaves that
// box unchanged instead of showing 2.
void frmMain::MiniMap_MouseMove([[maybe_unused]] int Button, [[maybe_unused]] int Shift, double X, double Y)
{
    const int p = static_cast<int>(std::floor(X));
    const int q = static_cast<int>(std::floor(Y));
    if (p >= 0)
        Xbox->setText(QString::number(2 * p + 2));
    if (q >= 0)
        Ybox->setText(QString::number(2 * q + 2));
}

// The cursor is set on the window itself; child widgets without a cursor of their own inherit it.
void frmMain::Form_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::Frame1_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::Frame2_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::Frame3_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::Frame4_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::txtStatus_MouseMove() { setCursor(Qt::ArrowCursor); }

// Sees events of those objects on which the window was installed as a filter. The handlers run as
// a side effect and the base class decides the result, so the widgets still get their mouse and
// focus events.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const std::pair<QObject*, void (frmMain::*)()> moves[] = {
            {centralWidget(), &frmMain::Form_MouseMove}, {Frame1, &frmMain::Frame1_MouseMove},
            {Frame2, &frmMain::Frame2_MouseMove},        {Frame3, &frmMain::Frame3_MouseMove},
            {Frame4, &frmMain::Frame4_MouseMove},        {txtStatus, &frmMain::txtStatus_MouseMove}};
        for (const auto& [part, handler] : moves)
            if (watched == part)
                (this->*handler)();
        break;
    }
    case QEvent::FocusIn:
        if (watched == hscroll)
            hscroll_GotFocus();
        else if (watched == vscroll)
            vscroll_GotFocus();
        break;
    case QEvent::FocusOut:
        if (watched == hscroll)
            hscroll_LostFocus();
        else if (watched == vscroll)
            vscroll_LostFocus();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace orrelwick
