#pragma once
// Window and column sizes are given in twips, 15 to a pixel.

namespace orrelwick {

constexpr int TwipsPerPixel = 15;

inline int TwipsToPixels(int twips) { return (twips * 2 + TwipsPerPixel) / (2 * TwipsPerPixel); }

} // namespace orrelwick
