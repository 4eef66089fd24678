/*
 * Puts a window on the screen before its caller goes on with other work, and centres a window
 * within the free area of its screen.
 */
#include "platform/shown_at_once.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace orrelwick {

void ShowAtOnce(QWidget& window)
{
    window.show();
    window.raise();
    const QWindow* handle = window.windowHandle();
    const QDeadlineTimer deadline(1000);
    while (handle && !handle->isExposed() && !deadline.hasExpired()) {
        // User input stays queued, so no click or key is handled during this wait of about a
        // second at most.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!handle->isExposed())
            QThread::msleep(5);
    }
    window.repaint();
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect placed(QPoint(0, 0), window.frameGeometry().size());
    placed.moveCenter(available.center());
    // A window 2000 wide on an area 1920 wide from 0 would start at -40; it starts at 0 instead.
    window.move(std::max(placed.left(), available.left()), std::max(placed.top(), available.top()));
}

} // namespace orrelwick
