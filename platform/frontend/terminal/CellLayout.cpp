#include "platform/frontend/terminal/CellLayout.h"

#include <algorithm>
#include <optional>

#include "platform/frontend/terminal/AxisSolver.h"
#include "platform/window/Button.h"

namespace term {
namespace {

using win::ControlKind;
using win::ControlTemplate;

struct Box {
  int x, y, cx, cy;  // dialog units; the stacking pass moves them
};

int LabelWidth(const ControlTemplate& c) { return static_cast<int>(win::LabelText(c.text).size()); }

bool Shown(const ControlTemplate& c) { return (c.style & win::kStyleHidden) == 0; }

int MinWidth(const ControlTemplate& c, bool compact) {
  switch (c.kind) {
    case ControlKind::GroupBox: return LabelWidth(c) + 4;  // corner, blank, caption, blank, corner
    case ControlKind::Static: return c.id == win::kNoId ? LabelWidth(c) : 7;  // values: "00m:00s"
    case ControlKind::Button: return LabelWidth(c) + (compact ? 2 : 4);
    case ControlKind::Edit:
      if (c.style & win::kStyleMultiLine) return 20;
      // Read-only boxes show numbers: room for five digits (a ping of
      // several seconds, a long-running total).
      return (c.style & win::kStyleReadOnly) ? 5 : 10;
    case ControlKind::ListView: return 10;
    case ControlKind::ComboBox: return 8;
  }
  return 1;
}

int MinHeight(const ControlTemplate& c) {
  switch (c.kind) {
    case ControlKind::GroupBox: return 2;
    case ControlKind::ListView: return (c.style & win::kStyleNoColumnHeader) ? 2 : 3;
    case ControlKind::Edit: return (c.style & win::kStyleMultiLine) ? 3 : 1;
    default: return 1;
  }
}

bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }

bool Encloses(const Box& g, const Box& c) {
  return c.x >= g.x && c.y >= g.y && c.x + c.cx <= g.x + g.cx && c.y + c.cy <= g.y + g.cy;
}

bool IsGroup(const ControlTemplate& c) { return c.kind == ControlKind::GroupBox; }

// Innermost shown group box around control i, or -1.
int ContainerOf(const std::vector<ControlTemplate>& t, const std::vector<Box>& b, size_t i) {
  int best = -1;
  for (size_t g = 0; g < t.size(); ++g) {
    if (g == i || !IsGroup(t[g]) || !Shown(t[g]) || !Encloses(b[g], b[i])) continue;
    if (best < 0 || Encloses(b[static_cast<size_t>(best)], b[g])) best = static_cast<int>(g);
  }
  return best;
}

struct Solved {
  std::map<int, int> xs, ys;
};

std::optional<Solved> SolveBoxes(const win::DialogTemplate& tmpl, const std::vector<Box>& b, int cols,
                                 int rows, bool compact) {
  const auto& t = tmpl.controls;
  AxisSolver ax(tmpl.cx, cols), ay(tmpl.cy, rows);
  for (size_t i = 0; i < t.size(); ++i) {
    if (!Shown(t[i])) continue;
    const Box& c = b[i];
    ax.AtLeast(0, c.x, 0);
    ax.AtLeast(c.x, c.x + c.cx, MinWidth(t[i], compact));
    ax.AtLeast(c.x + c.cx, tmpl.cx, 0);
    ay.AtLeast(0, c.y, 0);
    ay.AtLeast(c.y, c.y + c.cy, MinHeight(t[i]));
    ay.AtLeast(c.y + c.cy, tmpl.cy, 0);
    for (size_t j = 0; j < t.size(); ++j) {
      if (j == i || !Shown(t[j])) continue;
      const Box& d = b[j];
      if (IsGroup(t[i]) && Encloses(c, d)) {
        // A frame: its border lines around the contents.
        ax.AtLeast(c.x, d.x, 1);
        ax.AtLeast(d.x + d.cx, c.x + c.cx, 1);
        ay.AtLeast(c.y, d.y, 1);
        ay.AtLeast(d.y + d.cy, c.y + c.cy, 1);
        continue;
      }
      if (IsGroup(t[j]) && Encloses(d, c)) continue;
      const int gap = IsGroup(t[i]) || IsGroup(t[j]) ? 0 : 1;
      if (Overlap(c.y, c.y + c.cy, d.y, d.y + d.cy) && c.x + c.cx <= d.x) ax.AtLeast(c.x + c.cx, d.x, gap);
      if (Overlap(c.x, c.x + c.cx, d.x, d.x + d.cx) && c.y + c.cy <= d.y) ay.AtLeast(c.y + c.cy, d.y, 0);
    }
  }
  auto xs = ax.Solve();
  auto ys = ay.Solve();
  if (!xs || !ys) return std::nullopt;
  return Solved{std::move(*xs), std::move(*ys)};
}

// The fewest columns the boxes fit in with compact buttons (a large number
// when they do not fit the rows at all).
int NeededColumns(const win::DialogTemplate& tmpl, const std::vector<Box>& b, int rows) {
  constexpr int kWidest = 1000;
  int lo = 1, hi = kWidest;
  if (!SolveBoxes(tmpl, b, hi, rows, true)) return kWidest + 1;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (SolveBoxes(tmpl, b, mid, rows, true)) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

// Neighbours on one row inside the same frame, the candidates for stacking:
// frames further right first, lower rows first.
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
    if (next) pairs.emplace_back(i, *next);
  }
  auto key = [&](const std::pair<size_t, size_t>& p) {
    const int g = ContainerOf(t, b, p.first);
    const int right = g < 0 ? 0 : b[static_cast<size_t>(g)].x + b[static_cast<size_t>(g)].cx;
    return std::make_pair(-right, -b[p.first].y);
  };
  std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& l, const auto& r) { return key(l) < key(r); });
  return pairs;
}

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

bool StackPair(const std::vector<ControlTemplate>& t, std::vector<Box>& b, size_t left, size_t right) {
  const int g = ContainerOf(t, b, left);
  const int top = g < 0 ? 0 : b[static_cast<size_t>(g)].y + 8;  // below the frame's caption
  const int bottom = g < 0 ? 1 << 20 : b[static_cast<size_t>(g)].y + b[static_cast<size_t>(g)].cy - 2;
  std::vector<Box> trial = b;
  Box& l = trial[left];
  Box& r = trial[right];
  if (l.y + l.cy + 1 + r.cy <= bottom) {
    r = Box{l.x, l.y + l.cy + 1, r.cx, r.cy};  // the right one goes below
    if (!MakeRoom(t, trial, right, {left, right})) return false;
  } else if (l.y - 1 - l.cy >= top) {
    r = Box{l.x, l.y, r.cx, r.cy};  // the left one goes above
    l.y -= l.cy + 1;
    if (!MakeRoom(t, trial, left, {left, right})) return false;
  } else {
    return false;
  }
  b = std::move(trial);
  return true;
}

}  // namespace

DialogLayout LayoutDialog(const win::DialogTemplate& tmpl, int cols, int rows) {
  const auto& t = tmpl.controls;
  std::vector<Box> boxes;
  for (const ControlTemplate& c : t) boxes.push_back(Box{c.x, c.y, c.cx, c.cy});

  DialogLayout out;
  std::optional<Solved> solved;
  for (bool compact : {false, true}) {
    solved = SolveBoxes(tmpl, boxes, cols, rows, compact);
    out.compactButtons = compact;
    if (solved) break;
  }
  // Stack neighbours until the rows fit side by side, each time the pair
  // that narrows the window most (rows that fit anyway stay as they are).
  for (size_t guard = 0; !solved && guard < t.size(); ++guard) {
    std::optional<std::vector<Box>> best;
    int bestWidth = 0;
    for (auto [l, r] : StackCandidates(t, boxes)) {
      std::vector<Box> trial = boxes;
      if (!StackPair(t, trial, l, r)) continue;
      const int width = NeededColumns(tmpl, trial, rows);
      if (!best || width < bestWidth) {
        best = std::move(trial);
        bestWidth = width;
      }
    }
    if (!best) break;
    boxes = std::move(*best);
    solved = SolveBoxes(tmpl, boxes, cols, rows, true);
  }

  out.fits = solved.has_value();
  out.controls.resize(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (!Shown(t[i])) continue;
    const Box& c = boxes[i];
    if (solved) {
      const int x0 = solved->xs.at(c.x), x1 = solved->xs.at(c.x + c.cx);
      const int y0 = solved->ys.at(c.y), y1 = solved->ys.at(c.y + c.cy);
      out.controls[i] = CellRect{x0, y0, x1 - x0, y1 - y0};
    } else {
      // Too small: the plain proportional picture, clipped, so something shows.
      const auto sx = [&](int du) { return du * cols / std::max(tmpl.cx, 1); };
      const auto sy = [&](int du) { return du * rows / std::max(tmpl.cy, 1); };
      out.controls[i] = CellRect{sx(c.x), sy(c.y), std::max(1, sx(c.x + c.cx) - sx(c.x)),
                                 std::max(1, sy(c.y + c.cy) - sy(c.y))};
    }
  }
  return out;
}

int NaturalColumns(const win::DialogTemplate& tmpl) { return std::max(1, tmpl.cx / 4); }
int NaturalRows(const win::DialogTemplate& tmpl) { return std::max(1, tmpl.cy / 8); }

std::string ButtonFace(const std::string& label, int width) {
  const std::string text = win::LabelText(label);
  if (static_cast<int>(text.size()) + 4 <= width) return "[ " + text + " ]";
  return "[" + text + "]";
}

}  // namespace term
