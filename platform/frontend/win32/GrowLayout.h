// How a dialog's controls follow its size when the operator makes it larger
// than its template: the lists and multi-line fields stretch, and every
// other control keeps its place relative to them. Plain arithmetic on the
// controls' boxes as the template placed them; no state, no windows.
//
// Stretching controls side by side (overlapping vertically) form a row and
// share the added width; the rows, top to bottom, share the added height.
// An edge of any control moves by the growth of the stretching controls
// before it that lie beside it (for left and right edges) or above and
// below it (for top and bottom edges). A control beside no stretching
// control on an axis keeps to the nearer edge of the smallest frame (group
// box) around it, or of the dialog.
//
// A list of several columns gives what it gains in width to its first
// column (the names, the longest texts); the others keep theirs.
#pragma once

#include <vector>

#include "platform/frontend/win32/Win32Placement.h"

namespace window {

enum class GrowKind { kFixed, kStretch, kFrame };

struct GrowItem {
  ScreenBox box;  // in the dialog's client area, at the template's size
  GrowKind kind = GrowKind::kFixed;
};

// Each item's box once the client area is `dx` wider and `dy` higher than
// `client` (negative growth counts as none: the template's size is the least).
std::vector<ScreenBox> GrowLayout(const std::vector<GrowItem>& items, const ScreenBox& client, int dx, int dy);

// The widths of a list's columns once the list is `width` wide, from their
// `widths` when it was `templateWidth` wide (both widths measured the same
// way): the first column takes the difference, and a list no wider than at
// the template's size keeps the template's widths.
std::vector<int> GrowColumns(const std::vector<int>& widths, int templateWidth, int width);

}  // namespace window
