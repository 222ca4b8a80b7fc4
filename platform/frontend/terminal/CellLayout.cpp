#include "platform/frontend/terminal/CellLayout.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/frontend/terminal/AxisSolver.h"
#include "platform/frontend/terminal/FrameFold.h"
#include "platform/frontend/terminal/RowFill.h"
#include "platform/frontend/terminal/RowStacking.h"
#include "platform/window/Button.h"

namespace terminal {
namespace {

using layout::Box;
using layout::IsGroup;
using layout::IsLabel;
using layout::Overlap;
using layout::Shown;
using window::ControlKind;
using window::ControlTemplate;

int LabelWidth(const ControlTemplate& c) { return static_cast<int>(window::LabelText(c.text).size()); }

// How much the lists, multi-line edits and values must show. The roomy tier
// is tried first, so that a table, a console and a name show enough to be
// read; the tight one is what a small terminal still gets.
struct Tier {
  int listRows;
  int editLines;
  int valueShare;    // a value text gets at least its width in units / this
  int sideListRows;  // a list without a header (a level rotation is short)
};
constexpr Tier kRoomy{6, 5, 9, 4};
// Roomy, but the side list in its tight size: what a table as wide as its
// names may cost on a short terminal.
constexpr Tier kSnug{6, 5, 9, 2};
constexpr Tier kTight{2, 3, 0, 2};
constexpr int kSameRowDu = 4;

// Labels and values: what must not touch a frame's side.
bool IsText(const ControlTemplate& c) {
  return c.kind == ControlKind::kStatic ||
         (c.kind == ControlKind::kEdit && (c.style & window::kStyleReadOnly) && !(c.style & window::kStyleMultiLine));
}

int MinWidth(const ControlTemplate& c, bool compact, const Tier& tier) {
  switch (c.kind) {
    case ControlKind::kGroupBox:
      return LabelWidth(c) + 4;  // corner, blank, caption, blank, corner
    case ControlKind::kStatic:
      if (c.id == window::kNoId) return LabelWidth(c);
      // Values: "00m:00s" at least, wide fields (a name) more when roomy.
      return std::max(7, tier.valueShare > 0 ? c.cx / tier.valueShare : 0);
    case ControlKind::kButton:
      return LabelWidth(c) + (compact ? 2 : 4);
    case ControlKind::kEdit:
      if (c.style & window::kStyleMultiLine) return 20;
      // Read-only boxes show numbers: room for five digits (a ping of
      // several seconds, a long-running total).
      return (c.style & window::kStyleReadOnly) ? 5 : 10;
    case ControlKind::kListView:
      return 10;
    case ControlKind::kComboBox:
      return 8;
  }
  return 1;
}

int MinHeight(const ControlTemplate& c, const Tier& tier) {
  switch (c.kind) {
    case ControlKind::kGroupBox:
      return 2;
    case ControlKind::kListView:
      return (c.style & window::kStyleNoColumnHeader) ? tier.sideListRows : tier.listRows + 1;
    case ControlKind::kEdit:
      return (c.style & window::kStyleMultiLine) ? tier.editLines : 1;
    default:
      return 1;
  }
}

struct Solved {
  std::map<int, int> xs, ys;
};

std::optional<Solved> SolveBoxes(const window::DialogTemplate& tmpl, const std::vector<Box>& b, int cols, int rows,
                                 bool compact, const Tier& tier = kTight, const std::vector<int>& wishes = {}) {
  const auto& t = tmpl.controls;
  // Stacking may have pushed boxes below the template's bottom.
  int extentY = tmpl.cy;
  for (const Box& c : b) extentY = std::max(extentY, c.y + c.cy);
  AxisSolver ax(tmpl.cx, cols), ay(extentY, rows);
  std::vector<int> container(t.size());
  for (size_t i = 0; i < t.size(); ++i) container[i] = layout::ContainerOf(t, b, i);
  for (size_t i = 0; i < t.size(); ++i) {
    if (!Shown(t[i])) continue;
    const Box& c = b[i];
    ax.AtLeast(0, c.x, 0);
    const int wish = i < wishes.size() ? wishes[i] : 0;
    ax.AtLeast(c.x, c.x + c.cx, std::max(MinWidth(t[i], compact, tier), wish));
    ax.AtLeast(c.x + c.cx, tmpl.cx, 0);
    ay.AtLeast(0, c.y, 0);
    ay.AtLeast(c.y, c.y + c.cy, MinHeight(t[i], tier));
    ay.AtLeast(c.y + c.cy, extentY, 0);
    for (size_t j = 0; j < t.size(); ++j) {
      if (j == i || !Shown(t[j])) continue;
      const Box& d = b[j];
      if (IsGroup(t[i]) && layout::Encloses(c, d)) {
        // A frame: its border lines around the contents, and a blank
        // between a border and a text, so no value reads as running into it.
        const int pad = IsText(t[j]) ? 2 : 1;
        ax.AtLeast(c.x, d.x, pad);
        ax.AtLeast(d.x + d.cx, c.x + c.cx, pad);
        ay.AtLeast(c.y, d.y, 1);
        ay.AtLeast(d.y + d.cy, c.y + c.cy, 1);
        continue;
      }
      if (IsGroup(t[j]) && layout::Encloses(d, c)) continue;
      // Controls of one row in the template (tops a few units apart, as a
      // button beside labels) keep one row on the screen.
      if (!IsGroup(t[i]) && !IsGroup(t[j]) && c.y != d.y && std::abs(c.y - d.y) <= kSameRowDu &&
          Overlap(c.y, c.y + c.cy, d.y, d.y + d.cy)) {
        ay.AtLeast(c.y, d.y, 0);
      }
      // A label stands one blank after the value before it and two blanks
      // after anything else, so a value never reads as the next label's.
      int gap = IsGroup(t[i]) || IsGroup(t[j]) ? 0 : 1;
      if (gap > 0 && IsLabel(t[j]) && !IsLabel(t[i])) gap = 2;
      if (Overlap(c.y, c.y + c.cy, d.y, d.y + d.cy) && c.x + c.cx <= d.x) ax.AtLeast(c.x + c.cx, d.x, gap);
      // Frames one above the other may share the border line between them
      // when the rows run short.
      const int below = IsGroup(t[i]) && IsGroup(t[j]) ? -1 : 0;
      if (Overlap(c.x, c.x + c.cx, d.x, d.x + d.cx) && c.y + c.cy <= d.y) ay.AtLeast(c.y + c.cy, d.y, below);
      // Rows of one frame stay rows: a control below another stays below it
      // even where their columns do not meet (squeezed sideways, they may).
      if (!IsGroup(t[i]) && !IsGroup(t[j]) && c.y + c.cy <= d.y && container[i] == container[j]) {
        ay.AtLeast(c.y + c.cy, d.y, 0);
      }
    }
  }
  auto xs = ax.Solve();
  auto ys = ay.Solve();
  if (!xs || !ys) return std::nullopt;
  return Solved{std::move(*xs), std::move(*ys)};
}

// The fewest columns the boxes fit in with compact buttons (a large number
// when they do not fit the rows at all).
int NeededColumns(const window::DialogTemplate& tmpl, const std::vector<Box>& b, int rows, const Tier& tier) {
  constexpr int kWidest = 1000;
  int lo = 1, hi = kWidest;
  if (!SolveBoxes(tmpl, b, hi, rows, true, tier)) return kWidest + 1;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (SolveBoxes(tmpl, b, mid, rows, true, tier))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace

DialogLayout LayoutDialog(const window::DialogTemplate& given, int cols, int rows, const std::vector<int>& wishes) {
  const window::DialogTemplate tmpl = AlignFrameSides(given);
  const auto& t = tmpl.controls;
  const auto boxesOf = [](const window::DialogTemplate& from) {
    std::vector<Box> b;
    for (const ControlTemplate& c : from.controls) b.push_back(layout::BoxOf(c));
    return b;
  };
  const std::vector<Box> plain = boxesOf(tmpl);
  const std::optional<window::DialogTemplate> folded = FoldSideFrame(tmpl);
  // Wishes for tables are met whole or not at all (they decide the
  // arrangement); wishes for texts take what the arrangement leaves.
  std::vector<int> tableWishes(t.size(), 0), textWishes(t.size(), 0);
  for (size_t i = 0; i < t.size() && i < wishes.size(); ++i) {
    (t[i].kind == ControlKind::kListView ? tableWishes : textWishes)[i] = wishes[i];
  }
  const bool wished = std::any_of(tableWishes.begin(), tableWishes.end(), [](int w) { return w > 0; });

  // In order of preference: the template's arrangement with every wish met,
  // then folded with every wish met (the side list first at its roomy
  // size, then at its tight one); then the template's arrangement, its rows
  // stacked if need be, with the roomy sizes and then the tight ones.
  const std::vector<Box> foldedBoxes = folded ? boxesOf(*folded) : std::vector<Box>{};
  std::vector<const std::vector<Box>*> wishedAttempts;
  if (wished) {
    wishedAttempts.push_back(&plain);
    if (folded) wishedAttempts.push_back(&foldedBoxes);
  }

  DialogLayout out;
  std::optional<Solved> solved;
  std::vector<Box> boxes = plain;
  Tier used = kRoomy;
  std::vector<int> met;  // the table wishes the arrangement meets
  for (const Tier& tier : {kRoomy, kSnug}) {
    for (const std::vector<Box>* attempt : wishedAttempts) {
      for (bool compact : {false, true}) {
        solved = SolveBoxes(tmpl, *attempt, cols, rows, compact, tier, tableWishes);
        out.compactButtons = compact;
        if (solved) break;
      }
      if (solved) {
        boxes = *attempt;
        used = tier;
        met = tableWishes;
        break;
      }
    }
    if (solved) break;
  }
  // Stack neighbours until the rows fit side by side, each time the pair
  // that narrows the window most (rows that fit anyway stay as they are);
  // with the roomy sizes if that can be done, else with the tight ones.
  for (const Tier& tier : {kRoomy, kSnug, kTight}) {
    for (bool compact : {false, true}) {
      if (solved) break;
      solved = SolveBoxes(tmpl, plain, cols, rows, compact, tier);
      out.compactButtons = compact;
      used = tier;
    }
    if (solved) break;
    std::vector<Box> stacked = plain;
    for (size_t guard = 0; !solved && guard < t.size(); ++guard) {
      std::optional<std::vector<Box>> best;
      int bestWidth = 0;
      for (auto [l, r] : layout::StackCandidates(t, stacked)) {
        std::vector<Box> trial = stacked;
        if (!layout::StackPair(t, trial, l, r)) continue;
        const int width = NeededColumns(tmpl, trial, rows, tier);
        if (!best || width < bestWidth) {
          best = std::move(trial);
          bestWidth = width;
        }
      }
      if (!best) break;
      stacked = std::move(*best);
      solved = SolveBoxes(tmpl, stacked, cols, rows, true, tier);
      out.compactButtons = true;
    }
    if (solved) boxes = std::move(stacked);
  }
  // The texts' wishes, each cut to one cap, the largest the arrangement
  // allows: a long server name shows as far as the room goes. Buttons drawn
  // compact give a text the cells their blanks took.
  int textCap = 0;
  for (int w : textWishes) textCap = std::max(textCap, w);
  if (solved && textCap > 0) {
    const auto capped = [&](int cap, bool compact) {
      std::vector<int> w = met;
      w.resize(t.size(), 0);
      for (size_t i = 0; i < t.size(); ++i) w[i] = std::max(w[i], std::min(textWishes[i], cap));
      return SolveBoxes(tmpl, boxes, cols, rows, compact, used, w);
    };
    const auto largestCap = [&](bool compact) {
      int lo = 0, hi = textCap;
      while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (capped(mid, compact))
          lo = mid;
        else
          hi = mid - 1;
      }
      return lo;
    };
    int cap = largestCap(out.compactButtons);
    if (cap < textCap && !out.compactButtons) {
      if (const int compactCap = largestCap(true); compactCap > cap) {
        cap = compactCap;
        out.compactButtons = true;
      }
    }
    if (cap > 0) solved = capped(cap, out.compactButtons);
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
      out.controls[i] =
          CellRect{sx(c.x), sy(c.y), std::max(1, sx(c.x + c.cx) - sx(c.x)), std::max(1, sy(c.y + c.cy) - sy(c.y))};
    }
  }
  if (solved) layout::GrowIntoBlankRows(t, out.controls);
  return out;
}

int NaturalColumns(const window::DialogTemplate& tmpl) { return std::max(1, tmpl.cx / 4); }
int NaturalRows(const window::DialogTemplate& tmpl) { return std::max(1, tmpl.cy / 8); }

std::string ButtonFace(const std::string& label, int width) {
  const std::string text = window::LabelText(label);
  if (static_cast<int>(text.size()) + 4 <= width) return "[ " + text + " ]";
  return "[" + text + "]";
}

}  // namespace terminal
