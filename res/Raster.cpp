#include "res/Raster.h"

#include <algorithm>
#include <cmath>

namespace res::raster {

win::Bitmap MakeBitmap(int width, int height, win::Rgb fill) {
  win::Bitmap b;
  b.width = width;
  b.height = height;
  b.pixels.assign(static_cast<size_t>(width) * height, fill);
  return b;
}

win::Rgb Mix(win::Rgb a, win::Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // The result lies between the two channels, so never below zero: adding a
  // half and truncating rounds to nearest.
  auto channel = [t](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>(from + (to - from) * t + 0.5);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

void FillRect(win::Bitmap& b, int x0, int y0, int x1, int y1, win::Rgb c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, b.width);
  y1 = std::min(y1, b.height);
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) std::fill_n(b.pixels.data() + static_cast<size_t>(y) * b.width + x0, x1 - x0, c);
}

void FillDisc(win::Bitmap& b, double cx, double cy, double r, win::Rgb c) {
  const int x0 = static_cast<int>(std::floor(cx - r));
  const int x1 = static_cast<int>(std::ceil(cx + r));
  const int y0 = static_cast<int>(std::floor(cy - r));
  const int y1 = static_cast<int>(std::ceil(cy + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (DistSq(x, y, cx, cy) <= r * r) Put(b, x, y, c);
}

}  // namespace res::raster
