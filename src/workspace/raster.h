#pragma once
// Pixel operations on RGB32 images, clipped to the target: block copies with the three raster
// operations of the tile drawing, lines and single pixels. Drawing goes straight to the pixel
// rows; a QPainter per tile would cost more than the copy itself.

#include <QImage>

namespace orrelwick::raster {

enum class RasterOp { Copy, And, Or };

// Copies the w by h block at (sx, sy) of `source` to (dx, dy) of `target`.
void Blit(QImage& target, int dx, int dy, const QImage& source, int sx, int sy, int w, int h, RasterOp op);

// Paints `picture` (ARGB32) at (dx, dy) in its own size; transparent pixels leave the target.
void PaintPicture(QImage& target, int dx, int dy, const QImage& picture);

void SetPixel(QImage& target, int x, int y, QRgb colour);

// A line from (x1, y1) towards (x2, y2), without its end point; a line to its own start
// point sets that one pixel.
void Line(QImage& target, int x1, int y1, int x2, int y2, QRgb colour);

} // namespace orrelwick::raster
