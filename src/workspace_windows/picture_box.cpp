/*
 * Keeps a picture in an image and shows it inside an optional border. Callers draw into the image
 * and ask for an update, and paintEvent copies it to the screen. Border, placement and resize
 * changes go through FitImage, which keeps the image at the inner size. Mouse events leave as
 * signals, with the border subtracted from the position and Qt's flags turned into number codes.
 */
#include "workspace_windows/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <initializer_list>
#include <utility>

namespace orrelwick {

namespace {

// The codes the handlers take: buttons 1 left, 2 right, 4 middle; shift 1, ctrl 2, alt 4.
template <typename Flags, typename Flag>
int Code(Flags flags, std::initializer_list<std::pair<Flag, int>> table)
{
    // Codes add up as bits: left and right held together give 1 | 2 = 3, and a button outside the
    // table gives 0.
    int code = 0;
    for (const auto& [flag, bit] : table)
        if (flags & flag)
            code |= bit;
    return code;
}

int ButtonCode(Qt::MouseButtons buttons)
{
    return Code(buttons, {std::pair(Qt::LeftButton, 1), std::pair(Qt::RightButton, 2), std::pair(Qt::MiddleButton, 4)});
}

int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    return Code(modifiers, {std::pair(Qt::ShiftModifier, 1), std::pair(Qt::ControlModifier, 2),
                            std::pair(Qt::AltModifier, 4)});
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt reports moves only while a button is held, and handlers that wait for
    // button code 0 would hear nothing.
    setMouseTracking(true);
    // Qt no longer clears the background first, so paintEvent has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(backColour_);
}

void PictureBox::Cls() { image_.fill(backColour_); update(); }

void PictureBox::SetBorder(int pixels)
{
    border_ = pixels;
    FitImage();
}

QSize PictureBox::InnerSize() const
{
    // A 100 pixel wide box with a border of 2 leaves 96. The floor of 1 by 1 keeps the image from
    // becoming null when the box is smaller than its borders.
    return QSize(width() - 2 * border_, height() - 2 * border_).expandedTo(QSize(1, 1));
}

void PictureBox::Place(const QRect& outer)
{
    // Qt holds back the resize event of a hidden widget, so the image is fitted here directly. If
    // the event did run, the second call finds the size unchanged and returns.
    setGeometry(outer);
    FitImage();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (border_ > 0) {
        // A sunken edge: dark above and left, light below and right.
        const QRect all = rect();
        // Light fills everything first; the dark strips and then the picture cover it, leaving
        // light only at the right and bottom.
        painter.fillRect(all, palette().color(QPalette::Light));
        painter.fillRect(QRect(0, 0, all.width(), border_), palette().color(QPalette::Dark));
        painter.fillRect(QRect(0, 0, border_, all.height()), palette().color(QPalette::Dark));
    }
    painter.drawImage(border_, border_, image_);
}

void PictureBox::resizeEvent(QResizeEvent*) { FitImage(); }

void PictureBox::FitImage()
{
    // The kept picture grows and shrinks with the box; what fits stays.
    const QSize size = InnerSize();
    if (size == image_.size())
        return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(backColour_);
    // The old picture goes in unscaled at the top left. What a shrink cuts off is lost, and
    // growing again shows background there.
    QPainter painter(&grown);
    painter.drawImage(0, 0, image_);
    // Ended before the assignment, because copying an image that is still being painted makes a
    // deep copy.
    painter.end();
    image_ = grown;
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position() - QPointF(border_, border_);
    emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    // Takes all held buttons, since button() is empty for a move; 0 therefore means plain
    // hovering.
    const QPointF at = event->position() - QPointF(border_, border_);
    emit MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position() - QPointF(border_, border_);
    emit MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
    // The flag is read and cleared on each release, so it holds back one Clicked only. A double
    // click gives MouseDown, MouseUp, Clicked, MouseDown, MouseUp.
    const bool secondOfDouble = doubleClickPending_;
    doubleClickPending_ = false;
    if (!secondOfDouble && rect().contains(event->position().toPoint()))
        emit Clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is one click and a second press, as the handlers expect.
    doubleClickPending_ = true;
    // Qt sends this event in place of the second press, so MouseDown has to be emitted from here.
    mousePressEvent(event);
}

} // namespace orrelwick
