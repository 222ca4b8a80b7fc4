#include "res/Raster.h"

#include <algorithm>

namespace res::raster {

window::Bitmap MakeBitmap(int width, int height, window::Rgb fill) {
  window::Bitmap b;
  b.width = width;
  b.height = height;
  b.pixels.assign(static_cast<size_t>(width) * height, fill);
  return b;
}

window::Rgb Mix(window::Rgb a, window::Rgb b, int64_t num, int64_t den) {
  num = std::clamp<int64_t>(num, 0, den);
  // den times the result lies between den times the two channels, so never
  // below zero: adding half of den before dividing rounds to nearest.
  auto channel = [num, den](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>((from * den + (to - from) * num + den / 2) / den);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

void FillRect(window::Bitmap& b, int x0, int y0, int x1, int y1, window::Rgb c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, b.width);
  y1 = std::min(y1, b.height);
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y) std::fill_n(b.pixels.data() + static_cast<size_t>(y) * b.width + x0, x1 - x0, c);
}

void FillDisc(window::Bitmap& b, int cx, int cy, int r, window::Rgb c) {
  // Every pixel whose centre can be within r, one more on each side so that
  // the division's rounding toward zero cannot cut the disc; Put clips.
  const int x0 = std::max((cx - r) / kSub - 1, 0), x1 = std::min((cx + r) / kSub + 1, b.width - 1);
  const int y0 = std::max((cy - r) / kSub - 1, 0), y1 = std::min((cy + r) / kSub + 1, b.height - 1);
  const int64_t rsq = int64_t{r} * r;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (DistSq(x, y, cx, cy) <= rsq) Put(b, x, y, c);
}

}  // namespace res::raster
