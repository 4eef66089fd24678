#pragma once
// Pixel operations on RGB32 images, clipped to the target: block copies with the three raster
// operations of the tile drawing, lines and single pixels. Drawing goes straight to the pixel
// rows; a QPainter per tile would cost more than the copy itself.

#include <QImage>

namespace orrelwick::raster {

enum class RasterOp { Copy, And, Or };

// The pixel rows of an image, taken once for a whole redraw.
struct Canvas {
    Canvas(QImage& image)  // NOLINT: an image is drawn on directly
        : bits(reinterpret_cast<QRgb*>(image.bits())), stride(static_cast<int>(image.bytesPerLine() / 4)),
          width(image.width()), height(image.height())
    {
    }
    QRgb* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }

    QRgb* bits;
    int stride;  // in pixels
    int width;
    int height;
};

// The pixel rows of an image that is only read.
struct Source {
    Source(const QImage& image)  // NOLINT: any image can be copied from
        : bits(reinterpret_cast<const QRgb*>(image.constBits())),
          stride(static_cast<int>(image.bytesPerLine() / 4)), width(image.width()), height(image.height())
    {
    }
    const QRgb* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }

    const QRgb* bits;
    int stride;
    int width;
    int height;
};

// Copies the w by h block at (sx, sy) of `source` to (dx, dy) of `target`.
void Blit(const Canvas& target, int dx, int dy, const Source& source, int sx, int sy, int w, int h, RasterOp op);

// Paints `picture` (ARGB32) at (dx, dy) in its own size; transparent pixels leave the target.
void PaintPicture(const Canvas& target, int dx, int dy, const QImage& picture);

inline void SetPixel(const Canvas& target, int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < target.width && y < target.height)
        target.Row(y)[x] = colour | 0xff000000u;
}

// A line from (x1, y1) towards (x2, y2), without its end point; a line to its own start
// point sets that one pixel.
void Line(const Canvas& target, int x1, int y1, int x2, int y2, QRgb colour);

} // namespace orrelwick::raster
