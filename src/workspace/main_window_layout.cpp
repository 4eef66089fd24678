// The main window's layout, scrolling, centring, minimap mouse handling and pointer rules.
#include "workspace/main_window.h"

#include "workspace/picture_box.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace orrelwick {

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize() {}

// Brings the bars in line with the view origin, so ViewLeft and ViewTop must be set first.
// setValue sends valueChanged before it returns, so the flag covers exactly the changes made here.
void frmMain::SetScrollBars()
{
    state_.SuppressScrollEvents = 1;
    // setValue limits the number to the range of the bar but leaves ViewLeft as it is, so the
    // range has to suit the map beforehand.
    hscroll->setValue(state_.ViewLeft);
    vscroll->setValue(state_.ViewTop);
    state_.SuppressScrollEvents = 0;
}

void frmMain::CentreViewOnSector(int x, int y) {}

void frmMain::hscroll_Change() {}
void frmMain::vscroll_Change() {}
void frmMain::hscroll_GotFocus() { state_.RedrawAllowed = 1; }
void frmMain::vscroll_GotFocus() { state_.RedrawAllowed = 1; }
void frmMain::hscroll_LostFocus() { state_.RedrawAllowed = 0; }
void frmMain::vscroll_LostFocus() { state_.RedrawAllowed = 0; }

void frmMain::MiniMap_MouseDown(int Button, int Shift, double X, double Y) {}
void frmMain::MiniMap_MouseMove(int Button, int Shift, double X, double Y) {}

void frmMain::Form_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::Frame1_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::Frame2_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::Frame3_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::Frame4_MouseMove() { setCursor(Qt::ArrowCursor); }
void frmMain::txtStatus_MouseMove() { setCursor(Qt::ArrowCursor); }

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // The base class returns false, which lets the event go on to the watched widget; returning
    // true would swallow it.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace orrelwick
