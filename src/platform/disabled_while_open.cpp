#include "platform/disabled_while_open.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>

namespace orrelwick {

namespace {

constexpr const char* HoldsProperty = "orrelwickDisabledHolds";

void SetHolds(QWidget& owner, int holds) { owner.setProperty(HoldsProperty, holds); }

// The title bar holds the caption, the window's icon and its buttons; a window narrower than
// that cuts its caption short. The window manager draws the bar in a font of its own, commonly
// bold, with an icon and three buttons of about the bar's height and some padding around them.
int CaptionWidth(const QWidget& window)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int icons = 5 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + icons;
}

// The frame the window manager puts around a window: it cannot be asked for before the window is
// on the screen, but it draws every window alike, so the owner's frame tells.
QMargins FrameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// A window manager looks up the window a dialog belongs to when it puts the dialog on the
// screen. A dialog shown before its owner (the splash before the main window) is put on the
// screen once more when the owner is first there, so that it is kept above the owner too.
class ShowAgainWhenOwnerShows : public QObject {
public:
    static void Watch(QWidget& window, QWindow& owner)
    {
        if (!window.property(WatchedProperty).toBool())
            new ShowAgainWhenOwnerShows(window, owner);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            window_.setProperty(WatchedProperty, false);
            if (window_.isVisible()) {
                window_.hide();
                window_.show();
            }
            deleteLater();
        }
        return false;
    }

private:
    ShowAgainWhenOwnerShows(QWidget& window, QWindow& owner) : QObject(&window), window_(window)
    {
        window.setProperty(WatchedProperty, true);
        owner.installEventFilter(this);
    }

    static constexpr const char* WatchedProperty = "orrelwickShownAgainWithOwner";
    QWidget& window_;
};

} // namespace

int DisabledWhileOpen::HoldsOn(const QWidget& owner) { return owner.property(HoldsProperty).toInt(); }

DisabledWhileOpen::DisabledWhileOpen(QWidget& owner, QWidget& window) : owner_(&owner)
{
    SetHolds(owner, HoldsOn(owner) + 1);
    owner.setEnabled(false);
    PlaceOverOwner(window, owner);  // may give the window its owner's state again
    window.setEnabled(true);
}

DisabledWhileOpen::~DisabledWhileOpen()
{
    if (!owner_)
        return;
    const int holds = std::max(HoldsOn(*owner_) - 1, 0);
    SetHolds(*owner_, holds);
    if (holds == 0) {
        owner_->setEnabled(true);
        if (owner_->isVisible())
            owner_->activateWindow();
    }
}

void PlaceOverOwner(QWidget& window, QWidget& owner)
{
    QWidget& ownerWindow = *owner.window();
    // The window manager keeps a dialog above the window it belongs to; a plain window goes
    // behind its owner when the owner is clicked, disabled or not.
    if (window.windowType() == Qt::Window && !window.isVisible())
        window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    ownerWindow.winId();  // both handles exist from here on, also for windows not shown yet
    window.winId();
    window.windowHandle()->setTransientParent(ownerWindow.windowHandle());
    if (!ownerWindow.isVisible())
        ShowAgainWhenOwnerShows::Watch(window, *ownerWindow.windowHandle());

    window.ensurePolished();
    window.adjustSize();
    QSize size = window.size().expandedTo(window.minimumSizeHint());
    size.setWidth(std::max(size.width(), CaptionWidth(window)));
    window.resize(size);

    // A window not yet on the screen is moved by its frame's corner, so the frame is what is
    // centred.
    const QRect ownerFrame = ownerWindow.frameGeometry();
    const QSize frameSize =
        window.isVisible() ? window.frameGeometry().size() : size.grownBy(FrameOf(ownerWindow));
    QRect placed(QPoint(0, 0), frameSize);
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
