#include "platform/frontend/terminal/FrameFold.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/frontend/terminal/LayoutBox.h"

namespace terminal {
namespace {

using window::ControlTemplate;

// How far apart two edges may lie in the template and still count as one.
constexpr int kSlackDu = 6;

bool IsFrame(const ControlTemplate& c) { return layout::IsGroup(c) && layout::Shown(c); }

bool Encloses(const ControlTemplate& g, const ControlTemplate& c) {
  return &g != &c && layout::Encloses(layout::BoxOf(g), layout::BoxOf(c));
}

int Right(const ControlTemplate& c) { return c.x + c.cx; }
int Bottom(const ControlTemplate& c) { return c.y + c.cy; }

struct Fold {
  size_t side, upper, lower;
};

std::optional<Fold> FindFold(const std::vector<ControlTemplate>& t) {
  // The rightmost frame first: it is the one furthest from the text the
  // operator reads first.
  std::optional<Fold> best;
  for (size_t g = 0; g < t.size(); ++g) {
    if (!IsFrame(t[g])) continue;
    for (size_t a = 0; a < t.size(); ++a) {
      if (a == g || !IsFrame(t[a]) || Right(t[a]) > t[g].x || std::abs(t[a].y - t[g].y) > kSlackDu) continue;
      for (size_t b = 0; b < t.size(); ++b) {
        if (b == a || b == g || !IsFrame(t[b]) || Right(t[b]) > t[g].x) continue;
        const bool below = t[b].y >= Bottom(t[a]) && t[b].x < Right(t[a]) && t[a].x < Right(t[b]);
        if (!below || Bottom(t[b]) > Bottom(t[g]) + kSlackDu) continue;
        if (!best || t[g].x > t[best->side].x) best = Fold{g, a, b};
      }
    }
  }
  return best;
}

}  // namespace

std::optional<window::DialogTemplate> FoldSideFrame(const window::DialogTemplate& tmpl) {
  const std::optional<Fold> fold = FindFold(tmpl.controls);
  if (!fold) return std::nullopt;
  window::DialogTemplate out = tmpl;
  auto& c = out.controls;
  const ControlTemplate side = tmpl.controls[fold->side];
  const ControlTemplate lower = tmpl.controls[fold->lower];
  const int top = side.y;
  const int oldHeight = std::max(side.cy, 1);
  const int newHeight = Bottom(tmpl.controls[fold->upper]) - top;
  // The side frame's contents keep their order and share of its height.
  const auto squeeze = [&](int y) { return top + (y - top) * newHeight / oldHeight; };
  for (size_t i = 0; i < c.size(); ++i) {
    if (i == fold->side || !Encloses(side, tmpl.controls[i])) continue;
    const int y0 = squeeze(c[i].y), y1 = squeeze(Bottom(c[i]));
    c[i].y = y0;
    c[i].cy = std::max(1, y1 - y0);
  }
  c[fold->side].cy = newHeight;
  // The lower frame, and what reaches its right edge, widen to where the
  // side frame ended.
  const int grow = Right(side) - Right(lower);
  for (size_t i = 0; i < c.size(); ++i) {
    if (i == fold->lower ||
        (Encloses(lower, tmpl.controls[i]) && Right(lower) - Right(tmpl.controls[i]) <= 2 * kSlackDu)) {
      c[i].cx += grow;
    }
  }
  return out;
}

window::DialogTemplate AlignFrameSides(const window::DialogTemplate& tmpl) {
  constexpr int kNearDu = 4;
  window::DialogTemplate out = tmpl;
  auto& c = out.controls;
  for (size_t a = 0; a < c.size(); ++a) {
    if (!IsFrame(c[a])) continue;
    for (size_t b = 0; b < c.size(); ++b) {
      if (b == a || !IsFrame(c[b])) continue;
      if (c[b].x < c[a].x && c[a].x - c[b].x <= kNearDu) {
        c[a].cx += c[a].x - c[b].x;
        c[a].x = c[b].x;
      }
      if (Right(c[b]) > Right(c[a]) && Right(c[b]) - Right(c[a]) <= kNearDu) c[a].cx = Right(c[b]) - c[a].x;
    }
  }
  return out;
}

}  // namespace terminal
