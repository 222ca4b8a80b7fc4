// Where a new real window goes: centred over the window it belongs to, or
// on the work area when it belongs to none, and kept inside the work area
// as far as it fits. Plain arithmetic on screen rectangles, so it can be
// tried without windows; no state.
#pragma once

namespace window {

// A screen rectangle; right and bottom lie just outside it, as in Windows.
struct ScreenBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct ScreenPoint {
  int x = 0, y = 0;
};

// The top-left corner for a window of `width` x `height` centred on `over`
// and moved inside `area`; a window larger than `area` starts at its
// top-left corner, so its caption stays reachable.
ScreenPoint CentredOrigin(const ScreenBox& over, int width, int height, const ScreenBox& area);

}  // namespace window
