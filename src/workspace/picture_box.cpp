/*
 * Keeps a picture in memory, paints it inside an optional sunken border and reports the mouse as
 * signals with plain number codes. A repaint just copies image_; fitImage keeps that image as
 * large as the area inside the border when the size or the border changes. Positions in the
 * signals count from the inner corner, so they are pixel positions in the picture.
 */
#include "workspace/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace orrelwick {

namespace {

// The codes add up: left and right held together give 3. Presses and releases pass the one button
// that changed, moves pass those that are held, or 0.
int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(backColour_);
}

void PictureBox::Cls() { image_.fill(backColour_); update(); }

void PictureBox::setBorder(int pixels)
{
    border_ = pixels;
    fitImage();
}

QSize PictureBox::innerSize() const
{
    // At least 1 by 1, since a QImage without pixels is null and cannot be painted on.
    return QSize(width() - 2 * border_, height() - 2 * border_).expandedTo(QSize(1, 1));
}

void PictureBox::place(const QRect& outer)
{
    setGeometry(outer);
    fitImage();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (border_ > 0) {
        // A sunken edge: dark above and left, light below and right.
        const QRect all = rect();
        painter.fillRect(all, palette().color(QPalette::Light));
        painter.fillRect(QRect(0, 0, all.width(), border_), palette().color(QPalette::Dark));
        painter.fillRect(QRect(0, 0, border_, all.height()), palette().color(QPalette::Dark));
    }
    painter.drawImage(border_, border_, image_);
}

void PictureBox::resizeEvent(QResizeEvent*) { fitImage(); }

void PictureBox::fitImage()
{
    // The kept picture grows and shrinks with the box; what fits stays.
    const QSize size = innerSize();
    // A call to place and the resize event it causes both end here; the second finds the size
    // right and keeps the picture.
    if (size == image_.size())
        return;
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(backColour_);
    QPainter painter(&grown);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = grown;
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position() - QPointF(border_, border_);
    emit mouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position() - QPointF(border_, border_);
    emit mouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position() - QPointF(border_, border_);
    emit mouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
    // The flag is cleared before clicked goes out. A double click thus gives two mouseDown and two
    // mouseUp but one clicked.
    const bool secondOfDouble = doubleClickPending_;
    doubleClickPending_ = false;
    if (!secondOfDouble && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is one click and a second press, as the handlers expect.
    doubleClickPending_ = true;
    mousePressEvent(event);
}

} // namespace orrelwick
