#pragma once
// Windows that must be seen the moment they are shown: a splash that announces long work
// ("Please wait...") is of no use when it is painted only after the work. A window just shown
// is not on the screen yet; under a window manager it takes a few round trips before it is,
// and whatever is painted into it before then is lost, so it stays black while the work runs.

class QWidget;

namespace orrelwick {

// Shows and raises `window`, waits until the window system has it on the screen (a second at
// most) and paints it at once. While it waits, only the window system's own events go
// through: no click or key reaches a handler.
void ShowAtOnce(QWidget& window);

// Centres `window` on its screen, for a window that nothing opened.
void CentreOnScreen(QWidget& window);

} // namespace orrelwick
