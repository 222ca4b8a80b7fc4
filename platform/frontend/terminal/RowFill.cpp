/*
 * Lets each list view or multi-line edit inside a group frame grow upward and downward over blank
 * rows. It grows to the nearest control above and below it whose columns overlap, inside its
 * innermost frame, or otherwise to the frame's inner edges. Controls outside any frame are left as
 * they are.
 */
#include "platform/frontend/terminal/RowFill.h"

#include <algorithm>
#include <optional>

#include "platform/frontend/terminal/LayoutBox.h"

namespace terminal::layout {

using window::ControlKind;
using window::ControlTemplate;

void GrowIntoBlankRows(const std::vector<ControlTemplate>& t, std::vector<CellRect>& r) {
  const auto stretches = [](const ControlTemplate& c) {
    return c.kind == ControlKind::kListView || (c.kind == ControlKind::kEdit && (c.style & window::kStyleMultiLine));
  };
  const auto strictlyInside = [](const CellRect& frame, const CellRect& c) {
    return c.x > frame.x && c.y > frame.y && c.x + c.w < frame.x + frame.w && c.y + c.h < frame.y + frame.h;
  };
  for (size_t i = 0; i < t.size(); ++i) {
    if (!stretches(t[i]) || r[i].Empty()) continue;
    std::optional<CellRect> frame;
    for (size_t g = 0; g < t.size(); ++g) {
      if (!IsGroup(t[g]) || r[g].Empty() || !strictlyInside(r[g], r[i])) continue;
      // A group strictly inside the current choice replaces it, so the innermost frame is kept.
      if (!frame || strictlyInside(*frame, r[g])) frame = r[g];
    }
    if (!frame) continue;
    // top is the row under the frame's top border; bottom is the frame's bottom border row, used
    // as an exclusive limit.
    int top = frame->y + 1, bottom = frame->y + frame->h - 1;
    for (size_t j = 0; j < t.size(); ++j) {
      const CellRect& o = r[j];
      if (j == i || IsGroup(t[j]) || o.Empty() || !Overlap(o.x, o.x + o.w, r[i].x, r[i].x + r[i].w)) continue;
      if (!strictlyInside(*frame, o)) continue;
      if (o.y + o.h <= r[i].y) top = std::max(top, o.y + o.h);
      if (o.y >= r[i].y + r[i].h) bottom = std::min(bottom, o.y);
    }
    // The control never shrinks. For example, a frame with y=2 and h=10 and a list with y=5 and
    // h=3, with a button at y=9, gives the list y=3 and h=6.
    r[i].h = std::max(r[i].y + r[i].h, bottom) - std::min(r[i].y, top);
    r[i].y = std::min(r[i].y, top);
  }
}

}  // namespace terminal::layout
