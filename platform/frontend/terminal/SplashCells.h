// A bitmap turned into terminal cells of two pixels each: the upper half
// block "▀" drawn with the upper pixel as foreground and the lower one as
// background. The picture is scaled down to fit (never up), keeping its
// proportions with a cell counted as one pixel wide and two high; each cell
// pixel is the average of the bitmap pixels it covers. Pure; any thread.
#pragma once

#include <vector>

#include "platform/window/Image.h"

namespace terminal {

struct HalfCell {
  window::Rgb upper, lower;
  friend bool operator==(const HalfCell&, const HalfCell&) = default;
};

struct CellPicture {
  int cols = 0, rows = 0;
  std::vector<HalfCell> cells;  // rows top to bottom
  const HalfCell& At(int x, int y) const { return cells[static_cast<size_t>(y) * cols + x]; }
};

// Empty (0 x 0) for an empty bitmap or no room.
CellPicture ToHalfBlocks(const window::Bitmap& bitmap, int maxCols, int maxRows);

}  // namespace terminal
