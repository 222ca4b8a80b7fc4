// Small drawing helpers for the pictures the program draws in code (icons,
// splash). Shapes are tested at pixel centres, so pixel (x, y) covers the
// square [x, x+1) x [y, y+1) and a disc centred at (8, 8) on a 16 x 16 image
// is symmetric. No anti-aliasing; everything is clipped to the image.
#pragma once

#include <cstdint>

#include "platform/window/Image.h"

namespace res::raster {

win::Bitmap MakeBitmap(int width, int height, win::Rgb fill);

// Linear mix: t = 0 gives a, t = 1 gives b; t is clamped to [0, 1].
win::Rgb Mix(win::Rgb a, win::Rgb b, double t);

// Squared distance from the centre of pixel (x, y) to the point (cx, cy).
inline double DistSq(int x, int y, double cx, double cy) {
  const double dx = x + 0.5 - cx;
  const double dy = y + 0.5 - cy;
  return dx * dx + dy * dy;
}

inline bool InImage(const win::Bitmap& b, int x, int y) {
  return x >= 0 && y >= 0 && x < b.width && y < b.height;
}

inline void Put(win::Bitmap& b, int x, int y, win::Rgb c) {
  if (InImage(b, x, y)) b.pixels[static_cast<size_t>(y) * b.width + x] = c;
}

// Fills the axis-aligned rectangle [x0, x1) x [y0, y1).
void FillRect(win::Bitmap& b, int x0, int y0, int x1, int y1, win::Rgb c);

// Fills every pixel whose centre lies within `r` of (cx, cy).
void FillDisc(win::Bitmap& b, double cx, double cy, double r, win::Rgb c);

}  // namespace res::raster
