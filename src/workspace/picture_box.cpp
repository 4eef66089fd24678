#include "workspace/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace orrelwick {

namespace {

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
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(backColour_);
}

void PictureBox::Cls() { image_.fill(backColour_); update(); }

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    // The kept picture grows and shrinks with the box; what fits stays.
    const QSize size = this->size().expandedTo(QSize(1, 1));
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
    const QPointF at = event->position();
    emit mouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit mouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    emit mouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
    if (rect().contains(at.toPoint()))
        emit clicked();
}

} // namespace orrelwick
