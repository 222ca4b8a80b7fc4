#include "platform/frontend/terminal/RowStacking.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace terminal::layout {

using window::ControlTemplate;

// Innermost shown group box around control i, or -1.
int ContainerOf(const std::vector<ControlTemplate>& t, const std::vector<Box>& b, size_t i) {
  int best = -1;
  for (size_t g = 0; g < t.size(); ++g) {
    if (g == i || !IsGroup(t[g]) || !Shown(t[g]) || !Encloses(b[g], b[i])) continue;
    if (best < 0 || Encloses(b[static_cast<size_t>(best)], b[g])) best = static_cast<int>(g);
  }
  return best;
}

namespace {

// Moves `moved` out of the way of the controls it now covers by cutting
// them down; false when one of them would vanish.
bool MakeRoom(const std::vector<ControlTemplate>& t, std::vector<Box>& b, size_t moved,
              std::initializer_list<size_t> keep) {
  const Box m = b[moved];
  for (size_t k = 0; k < t.size(); ++k) {
    if (std::find(keep.begin(), keep.end(), k) != keep.end() || !Shown(t[k]) || IsGroup(t[k])) continue;
    Box& o = b[k];
    if (!Overlap(o.x, o.x + o.cx, m.x, m.x + m.cx) || !Overlap(o.y, o.y + o.cy, m.y, m.y + m.cy)) continue;
    if (o.y < m.y) {
      o.cy = m.y - 1 - o.y;
    } else {
      const int bottom = o.y + o.cy;
      o.y = m.y + m.cy + 1;
      o.cy = bottom - o.y;
    }
    if (o.cy <= 0) return false;
  }
  return true;
}

// A value: the control right after a label on its row.
bool IsValue(const std::vector<ControlTemplate>& t, const std::vector<Box>& b, size_t i) {
  std::optional<size_t> before;
  for (size_t k = 0; k < t.size(); ++k) {
    if (k == i || !Shown(t[k]) || IsGroup(t[k])) continue;
    if (!Overlap(b[i].y, b[i].y + b[i].cy, b[k].y, b[k].y + b[k].cy) || b[k].x + b[k].cx > b[i].x) continue;
    if (!before || b[k].x > b[*before].x) before = k;
  }
  return before && IsLabel(t[*before]);
}

// Grows frame `g` by `by` below row `rowBottom` and moves everything below
// that row, inside the frame or under it, down as far.
void PushDown(const std::vector<ControlTemplate>& t, std::vector<Box>& b, size_t g, int rowBottom, int by) {
  const Box frame = b[g];
  for (size_t k = 0; k < t.size(); ++k) {
    if (k == g) continue;
    const bool inside = Encloses(frame, b[k]);
    const bool under = b[k].y >= frame.y + frame.cy;
    if ((inside && b[k].y >= rowBottom) || under)
      b[k].y += by;
    else if (IsGroup(t[k]) && b[k].y < rowBottom && b[k].y + b[k].cy >= frame.y + frame.cy && Encloses(b[k], frame)) {
      b[k].cy += by;  // an outer frame grows with it
    }
  }
  b[g].cy += by;
}

}  // namespace

std::vector<std::pair<size_t, size_t>> StackCandidates(const std::vector<ControlTemplate>& t,
                                                       const std::vector<Box>& b) {
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t i = 0; i < t.size(); ++i) {
    if (!Shown(t[i]) || IsGroup(t[i])) continue;
    std::optional<size_t> next;
    for (size_t j = 0; j < t.size(); ++j) {
      if (j == i || !Shown(t[j]) || IsGroup(t[j])) continue;
      if (!Overlap(b[i].y, b[i].y + b[i].cy, b[j].y, b[j].y + b[j].cy) || b[j].x < b[i].x + b[i].cx) continue;
      if (ContainerOf(t, b, i) != ContainerOf(t, b, j)) continue;
      if (!next || b[j].x < b[*next].x) next = j;
    }
    // A label stays beside its value, and a value after its label.
    if (next && !IsLabel(t[i]) && !IsLabel(t[*next])) pairs.emplace_back(i, *next);
  }
  auto key = [&](const std::pair<size_t, size_t>& p) {
    const int g = ContainerOf(t, b, p.first);
    const int right = g < 0 ? 0 : b[static_cast<size_t>(g)].x + b[static_cast<size_t>(g)].cx;
    return std::make_pair(-right, -b[p.first].y);
  };
  std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& l, const auto& r) { return key(l) < key(r); });
  return pairs;
}

bool StackPair(const std::vector<ControlTemplate>& t, std::vector<Box>& b, size_t left, size_t right) {
  const int g = ContainerOf(t, b, left);
  const int top = g < 0 ? 0 : b[static_cast<size_t>(g)].y + 8;  // below the frame's caption
  const int bottom = g < 0 ? 1 << 20 : b[static_cast<size_t>(g)].y + b[static_cast<size_t>(g)].cy - 2;
  std::vector<Box> trial = b;
  Box& l = trial[left];
  Box& r = trial[right];
  const int rowBottom = std::max(l.y + l.cy, r.y + r.cy);
  if (l.y + l.cy + 1 + r.cy <= bottom) {
    r = Box{l.x, l.y + l.cy + 1, r.cx, r.cy};  // the right one goes below
    if (!MakeRoom(t, trial, right, {left, right})) return false;
  } else if (l.y - 1 - l.cy >= top && !IsValue(t, b, left)) {
    r = Box{l.x, l.y, r.cx, r.cy};  // the left one goes above
    l.y -= l.cy + 1;
    if (!MakeRoom(t, trial, left, {left, right})) return false;
  } else if (g >= 0) {
    // No room in the frame: it grows by a row for the right one.
    const int by = l.y + l.cy + 1 + r.cy - bottom;
    PushDown(t, trial, static_cast<size_t>(g), rowBottom, by);
    r.y = l.y + l.cy + 1;  // alone on the new row, where it stood
  } else {
    return false;
  }
  b = std::move(trial);
  return true;
}

}  // namespace terminal::layout
