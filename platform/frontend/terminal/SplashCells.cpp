#include "platform/frontend/terminal/SplashCells.h"

#include <algorithm>

namespace terminal {
namespace {

// Average of the bitmap pixels in [x0, x1) x [y0, y1) (at least one pixel).
window::Rgb Average(const window::Bitmap& b, int x0, int x1, int y0, int y1) {
  x1 = std::max(x1, x0 + 1);
  y1 = std::max(y1, y0 + 1);
  unsigned long r = 0, g = 0, bl = 0, n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const window::Rgb p = b.At(x, y);
      r += p.r;
      g += p.g;
      bl += p.b;
      ++n;
    }
  }
  return window::Rgb{static_cast<uint8_t>((r + n / 2) / n), static_cast<uint8_t>((g + n / 2) / n),
                     static_cast<uint8_t>((bl + n / 2) / n)};
}

}  // namespace

CellPicture ToHalfBlocks(const window::Bitmap& bitmap, int maxCols, int maxRows) {
  CellPicture out;
  const int w = bitmap.width, h = bitmap.height;
  if (w <= 0 || h <= 0 || maxCols <= 0 || maxRows <= 0 ||
      bitmap.pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
    return out;
  }
  // Target size in half-block pixels: fit, keep the proportions, no growing.
  const long maxPxH = 2L * maxRows;
  long tw = w, th = h;
  if (tw > maxCols || th > maxPxH) {
    if (static_cast<long>(w) * maxPxH <= static_cast<long>(h) * maxCols) {
      th = maxPxH;
      tw = std::max(1L, static_cast<long>(w) * maxPxH / h);
    } else {
      tw = maxCols;
      th = std::max(1L, static_cast<long>(h) * maxCols / w);
    }
  }
  out.cols = static_cast<int>(tw);
  out.rows = static_cast<int>((th + 1) / 2);
  out.cells.resize(static_cast<size_t>(out.cols) * out.rows);
  auto sample = [&](long px, long py) {
    const int x0 = static_cast<int>(px * w / tw), x1 = static_cast<int>((px + 1) * w / tw);
    const int y0 = static_cast<int>(py * h / th), y1 = static_cast<int>((py + 1) * h / th);
    return Average(bitmap, x0, x1, y0, y1);
  };
  for (int y = 0; y < out.rows; ++y) {
    for (int x = 0; x < out.cols; ++x) {
      HalfCell& cell = out.cells[static_cast<size_t>(y) * out.cols + x];
      cell.upper = sample(x, 2L * y);
      // An odd pixel height leaves the last lower half as the upper repeated.
      cell.lower = 2L * y + 1 < th ? sample(x, 2L * y + 1) : cell.upper;
    }
  }
  return out;
}

}  // namespace terminal
