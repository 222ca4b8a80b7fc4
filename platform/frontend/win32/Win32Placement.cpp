// See Win32Placement.h.
#include "platform/frontend/win32/Win32Placement.h"

#include <algorithm>

namespace window {
namespace {

// One axis: centred on [overStart, overEnd), then inside [areaStart, areaEnd).
int Place(int overStart, int overEnd, int size, int areaStart, int areaEnd) {
  const int centred = overStart + (overEnd - overStart - size) / 2;
  return std::max(areaStart, std::min(centred, areaEnd - size));
}

}  // namespace

ScreenPoint CentredOrigin(const ScreenBox& over, int width, int height, const ScreenBox& area) {
  return {Place(over.left, over.right, width, area.left, area.right),
          Place(over.top, over.bottom, height, area.top, area.bottom)};
}

}  // namespace window
