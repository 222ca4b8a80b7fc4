// See GrowLayout.h.
#include "platform/frontend/win32/GrowLayout.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace window {
namespace {

// Half-open spans: edges that only touch (a1 == b0) do not overlap.
bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }
bool OverlapX(const ScreenBox& a, const ScreenBox& b) { return Overlap(a.left, a.right, b.left, b.right); }
bool OverlapY(const ScreenBox& a, const ScreenBox& b) { return Overlap(a.top, a.bottom, b.top, b.bottom); }

// `total` in `parts` shares, the remainder to the last.
int Share(int total, size_t parts, size_t index) {
  // Integer division leaves the remainder to the last share; Share(10, 3, i) gives 3, 3 and 10 - 6
  // = 4. Callers pass `parts` only from loops over non-empty sets, so it is never zero.
  const int each = total / static_cast<int>(parts);
  return index + 1 == parts ? total - each * static_cast<int>(parts - 1) : each;
}

class Grower {
 public:
  Grower(const std::vector<GrowItem>& items, const ScreenBox& client, int dx, int dy)
      : items_(items), client_(client), growX_(items.size(), 0), row_(items.size(), -1) {
    // Rows must exist before the shares below can be dealt out; dx_ and dy_ are read only later,
    // by Place.
    FormRows();
    // Rows top to bottom share the height; members left to right the width.
    std::vector<size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Rows are ordered by their topmost member; rows with the same top keep no set order, since
    // std::sort is not stable.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Top(rows_[a]) < Top(rows_[b]); });
    growY_.assign(rows_.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) growY_[order[i]] = Share(dy, order.size(), i);
    for (auto& members : rows_) {
      std::sort(members.begin(), members.end(),
                [&](size_t a, size_t b) { return items_[a].box.left < items_[b].box.left; });
      for (size_t i = 0; i < members.size(); ++i) growX_[members[i]] = Share(dx, members.size(), i);
    }
    dx_ = dx;
    dy_ = dy;
  }

  ScreenBox Place(size_t i) const {
    const ScreenBox& b = items_[i].box;
    return {b.left + Shift(i, b.left, true), b.top + Shift(i, b.top, false), b.right + Shift(i, b.right, true),
            b.bottom + Shift(i, b.bottom, false)};
  }

 private:
  // A flood fill: A and C join one row through B when each overlaps B vertically, even if A and C
  // do not overlap each other.
  void FormRows() {
    // Connected groups of stretching controls that overlap vertically.
    for (size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].kind != GrowKind::kStretch || row_[i] >= 0) continue;
      row_[i] = static_cast<int>(rows_.size());
      rows_.push_back({i});
      // Indexed, not iterated, because the row grows while it is walked.
      for (size_t k = 0; k < rows_.back().size(); ++k) {
        for (size_t j = 0; j < items_.size(); ++j) {
          if (items_[j].kind == GrowKind::kStretch && row_[j] < 0 &&
              OverlapY(items_[rows_.back()[k]].box, items_[j].box)) {
            row_[j] = row_[i];
            rows_.back().push_back(j);
          }
        }
      }
    }
  }

  int Top(const std::vector<size_t>& members) const {
    int top = items_[members.front()].box.top;
    for (size_t m : members) top = std::min(top, items_[m].box.top);
    return top;
  }

  // How far an edge at `at` of item `i` moves on one axis.
  int Shift(size_t i, int at, bool horizontal) const {
    const ScreenBox& box = items_[i].box;
    bool beside = false;
    int shift = 0;
    // Horizontally the growth of members left of the edge is summed within a row and the largest
    // row wins; vertically each row with a member above the edge adds its whole share. A
    // stretching item's own left edge is not moved by its own growth (strict <), but its right
    // edge is.
    for (size_t r = 0; r < rows_.size(); ++r) {
      int rowShift = 0;
      bool rowBefore = false;
      for (size_t s : rows_[r]) {
        const ScreenBox& sb = items_[s].box;
        if (horizontal ? !OverlapY(sb, box) : !OverlapX(sb, box)) continue;
        beside = true;
        if (horizontal && sb.left < at) rowShift += growX_[s];
        if (!horizontal && sb.top < at) rowBefore = true;
      }
      if (horizontal)
        shift = std::max(shift, rowShift);
      else if (rowBefore)
        shift += growY_[r];
    }
    // `beside` is set by any overlapping stretching control, even one past the edge, and then the
    // shift may stay 0.
    if (beside) return shift;
    // Beside no stretching control: the nearer edge of the frame around it.
    const int frame = FrameAround(i);
    const ScreenBox& f = frame >= 0 ? items_[static_cast<size_t>(frame)].box : client_;
    const int start = horizontal ? f.left : f.top;
    const int end = horizontal ? f.right : f.bottom;
    // Ties go to the start: in a frame from 0 to 100, an edge at 50 keeps to 0 and one at 60 keeps
    // to 100.
    const bool nearEnd = end - at < at - start;
    // The dialog's far edge moves by the whole growth, its near edge not at all.
    if (frame < 0) return nearEnd ? (horizontal ? dx_ : dy_) : 0;
    // The frame's own edge moves as any control's would, so nested frames resolve outwards.
    return Shift(static_cast<size_t>(frame), nearEnd ? end : start, horizontal);
  }

  // The smallest frame that holds item `i`, or -1. Of two frames with the
  // same box only the later holds the earlier, so following frames outwards
  // always ends.
  int FrameAround(size_t i) const {
    const ScreenBox& b = items_[i].box;
    int best = -1;
    long bestArea = 0;
    for (size_t f = 0; f < items_.size(); ++f) {
      const ScreenBox& fb = items_[f].box;
      if (f == i || items_[f].kind != GrowKind::kFrame) continue;
      if (fb.left > b.left || fb.top > b.top || fb.right < b.right || fb.bottom < b.bottom) continue;
      const bool sameBox = fb.left == b.left && fb.top == b.top && fb.right == b.right && fb.bottom == b.bottom;
      if (sameBox && f < i) continue;
      // Widened to long so the product of width and height cannot overflow int; on equal areas the
      // earlier frame is kept.
      const long area = static_cast<long>(fb.Width()) * fb.Height();
      if (best < 0 || area < bestArea) {
        best = static_cast<int>(f);
        bestArea = area;
      }
    }
    return best;
  }

  // Held by reference: a Grower must not outlive the items it was built from.
  const std::vector<GrowItem>& items_;
  ScreenBox client_;
  // Width share per item, 0 for items that do not stretch.
  std::vector<int> growX_;
  std::vector<int> row_;  // the row of each stretching item, -1 others
  std::vector<std::vector<size_t>> rows_;
  std::vector<int> growY_;  // per row
  int dx_ = 0, dy_ = 0;
};

}  // namespace

std::vector<ScreenBox> GrowLayout(const std::vector<GrowItem>& items, const ScreenBox& client, int dx, int dy) {
  // Negative growth is clamped, so no box ever comes out smaller than in the template.
  const Grower grower(items, client, std::max(dx, 0), std::max(dy, 0));
  std::vector<ScreenBox> out;
  out.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) out.push_back(grower.Place(i));
  return out;
}

std::vector<int> GrowColumns(const std::vector<int>& widths, int templateWidth, int width) {
  std::vector<int> out = widths;
  // Widths {120, 60} at a template width of 300 become {160, 60} at 340; no list ever goes below
  // the template, and an empty list stays empty.
  if (!out.empty()) out.front() += std::max(width - templateWidth, 0);
  return out;
}

}  // namespace window
