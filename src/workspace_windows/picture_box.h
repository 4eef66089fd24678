#pragma once
// A picture box that keeps what is drawn into it: the drawing goes into an image, and the
// widget paints that image. Mouse presses and moves are passed on in pixels of the image,
// with the button and shift codes the handlers expect (1 left, 2 right, 4 middle; 1 Shift,
// 2 Ctrl, 4 Alt).

#include <QColor>
#include <QImage>
#include <QWidget>

namespace orrelwick {

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // A sunken border of `pixels` around the picture; positions are inside it.
    void SetBorder(int pixels);
    QSize InnerSize() const;
    // Places the box and fits the kept picture to it at once, shown or not.
    void Place(const QRect& outer);

    // The kept picture; its size follows the widget's inner size.
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    void SetBackColor(const QColor& colour) { backColour_ = colour; }
    QColor BackColor() const { return backColour_; }
    void Cls();  // clears the picture to the background colour

signals:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Clicked();  // a press released over the box; the second press of a double click gives none

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FitImage();

    QImage image_;
    QColor backColour_ = Qt::white;
    int border_ = 0;
    bool doubleClickPending_ = false;
};

} // namespace orrelwick
