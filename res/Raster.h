// Small drawing helpers for the pictures the program draws in code (icons,
// splash). All arithmetic is integer (see res/Fixed.h): positions and radii
// are in tenths of a pixel, and shapes are tested at pixel centres, so pixel
// (x, y) covers the square [10x, 10x+10) x [10y, 10y+10) of tenths and a disc
// centred at (80, 80) on a 16 x 16 image is symmetric. No anti-aliasing;
// everything is clipped to the image.
#pragma once

#include <cstdint>

#include "platform/window/Image.h"

namespace res::raster {

// Sub-pixel units per pixel: positions and radii are in tenths of a pixel.
inline constexpr int kSub = 10;

window::Bitmap MakeBitmap(int width, int height, window::Rgb fill);

// Linear mix at num / den, rounded to nearest: num = 0 gives a, num = den
// gives b; num is clamped to [0, den]. den > 0.
window::Rgb Mix(window::Rgb a, window::Rgb b, int64_t num, int64_t den);

// Squared distance, in squared tenths, from the centre of pixel (x, y) to the
// point (cx, cy) given in tenths.
inline int64_t DistSq(int x, int y, int64_t cx, int64_t cy) {
  const int64_t dx = int64_t{x} * kSub + kSub / 2 - cx;
  const int64_t dy = int64_t{y} * kSub + kSub / 2 - cy;
  return dx * dx + dy * dy;
}

inline bool InImage(const window::Bitmap& b, int x, int y) { return x >= 0 && y >= 0 && x < b.width && y < b.height; }

inline void Put(window::Bitmap& b, int x, int y, window::Rgb c) {
  if (InImage(b, x, y)) b.pixels[static_cast<size_t>(y) * b.width + x] = c;
}

// Fills the axis-aligned rectangle [x0, x1) x [y0, y1) of pixels.
void FillRect(window::Bitmap& b, int x0, int y0, int x1, int y1, window::Rgb c);

// Fills every pixel whose centre lies within `r` of (cx, cy), all in tenths.
void FillDisc(window::Bitmap& b, int cx, int cy, int r, window::Rgb c);

}  // namespace res::raster
