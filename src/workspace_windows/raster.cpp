/*
 * Draws blocks, pictures and lines by writing 32-bit pixels straight into image rows. Blit and
 * PaintPicture work out the visible part first, so their inner loops need no bounds tests, while
 * Line leaves clipping to SetPixel for each pixel. Both images must hold four bytes per pixel.
 */
#include "workspace_windows/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orrelwick::raster {

void Blit(const Canvas& target, int dx, int dy, const Source& source, int sx, int sy, int w, int h, RasterOp op)
{
    // Clip against both images.
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    // Cutting the top moves the source start by the same amount: dy = -5 with h = 16 gives dy = 0,
    // sy + 5 and h = 11.
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    // With the starts no longer negative, the size is cut to what both images still have: a target
    // 100 wide and dx = 90 leave at most 10 columns.
    w = std::min(w, std::min(target.width - dx, source.width - sx));
    h = std::min(h, std::min(target.height - dy, source.height - sy));
    if (w <= 0 || h <= 0)
        return;
    // Tests the width after clipping, so a tile cut at the side takes the general path below.
    // memcpy also needs source and target pixels that do not overlap.
    if (op == RasterOp::Copy && w == 16) {
        // Whole tiles: a fixed-size copy the compiler can do in registers.
        for (int row = 0; row < h; ++row)
            std::memcpy(target.Row(dy + row) + dx, source.Row(sy + row) + sx, 16 * sizeof(QRgb));
        return;
    }
    for (int row = 0; row < h; ++row) {
        QRgb* out = target.Row(dy + row) + dx;
        const QRgb* in = source.Row(sy + row) + sx;
        switch (op) {
        case RasterOp::Copy:
            std::memcpy(out, in, static_cast<std::size_t>(w) * sizeof(QRgb));
            break;
        // White source pixels keep the target and black ones clear it; the alpha byte is set again
        // so the result stays opaque.
        case RasterOp::And:
            for (int i = 0; i < w; ++i)
                out[i] = (out[i] & in[i]) | 0xff000000u;
            break;
        case RasterOp::Or:
            for (int i = 0; i < w; ++i)
                out[i] |= in[i];
            break;
        }
    }
}

void PaintPicture(const Canvas& target, int dx, int dy, const QImage& picture)
{
    // The ranges count in picture columns and rows: dx = -4 starts at column 4, which lands on
    // target column 0.
    const int x0 = std::max(0, -dx);
    const int y0 = std::max(0, -dy);
    const int x1 = std::min(picture.width(), target.width - dx);
    const int y1 = std::min(picture.height(), target.height - dy);
    const bool hasAlpha = picture.hasAlphaChannel();
    for (int y = y0; y < y1; ++y) {
        QRgb* out = target.Row(dy + y) + dx;
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = x0; x < x1; ++x) {
            // There is no blending: alpha 127 leaves the target pixel alone, and 128 replaces it
            // with an opaque one.
            if (!hasAlpha || qAlpha(in[x]) >= 128)
                out[x] = in[x] | 0xff000000u;
        }
    }
}

void Line(const Canvas& target, int x1, int y1, int x2, int y2, QRgb colour)
{
    if (x1 == x2 && y1 == y2) {
        SetPixel(target, x1, y1, colour);
        return;
    }
    // Bresenham, stopping one pixel short of the end point.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    // From (0, 0) to (4, 2) the error starts at 4 - 2 = 2, and the pixels set are (0, 0), (1, 1),
    // (2, 1) and (3, 2).
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        SetPixel(target, x, y, colour);
        // Taken once before both tests, so one pass can step in x and y together for a diagonal
        // move.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

} // namespace orrelwick::raster
