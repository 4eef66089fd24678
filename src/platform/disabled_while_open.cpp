#include "platform/disabled_while_open.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace orrelwick {

namespace {

constexpr const char* HoldsProperty = "orrelwickDisabledHolds";

void setHolds(QWidget& owner, int holds) { owner.setProperty(HoldsProperty, holds); }

// The title bar holds the caption, the window's icon and its buttons; a window narrower than
// that cuts its caption short.
int CaptionWidth(const QWidget& window)
{
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int buttons = 4 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return metrics.horizontalAdvance(window.windowTitle()) + buttons;
}

} // namespace

int DisabledWhileOpen::HoldsOn(const QWidget& owner) { return owner.property(HoldsProperty).toInt(); }

DisabledWhileOpen::DisabledWhileOpen(QWidget& owner, QWidget& window) : owner_(&owner)
{
    setHolds(owner, HoldsOn(owner) + 1);
    owner.setEnabled(false);
    window.setEnabled(true);
    PlaceOverOwner(window, owner);
}

DisabledWhileOpen::~DisabledWhileOpen()
{
    if (!owner_)
        return;
    const int holds = std::max(HoldsOn(*owner_) - 1, 0);
    setHolds(*owner_, holds);
    if (holds == 0) {
        owner_->setEnabled(true);
        if (owner_->isVisible())
            owner_->activateWindow();
    }
}

void PlaceOverOwner(QWidget& window, const QWidget& owner)
{
    window.ensurePolished();
    window.adjustSize();
    QSize size = window.size().expandedTo(window.minimumSizeHint());
    size.setWidth(std::max(size.width(), CaptionWidth(window)));
    window.resize(size);

    const QWidget& ownerWindow = *owner.window();
    const QRect ownerFrame = ownerWindow.frameGeometry();
    QRect placed(QPoint(0, 0), window.frameGeometry().size().expandedTo(size));
    placed.moveCenter(ownerFrame.center());

    const QScreen* screen = ownerWindow.screen() ? ownerWindow.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), available.left(), std::max(available.left(), available.right() - placed.width() + 1)));
        placed.moveTop(std::clamp(placed.top(), available.top(), std::max(available.top(), available.bottom() - placed.height() + 1)));
    }
    window.move(placed.topLeft());
}

} // namespace orrelwick
