// Draws one control of a dialog into its cell rectangle, and the geometry
// that clicks need (which list row sits on which screen row). Drawing also
// tells edits and lists how much they show (wrap width, visible lines), so
// the model counts lines exactly as they appear.
//
// Window thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/frontend/terminal/CellLayout.h"
#include "platform/frontend/terminal/Painter.h"
#include "platform/window/Control.h"
#include "platform/window/ListView.h"

namespace terminal {

struct ControlLook {
  bool focused = false;
  bool compactButtons = false;
};

void DrawControl(Painter& painter, window::Control& control, const CellRect& r, const ControlLook& look);

// --- list views ---
// Cells before the first column: focus marker, state dot, blank.
inline constexpr int kListLeadCells = 3;
// Rows of items the list shows in `r`; a list without a header keeps its
// last line for the sign of hidden rows when there are any.
int ListVisibleRows(const window::ListView& list, const CellRect& r);
// The item on screen row `y`: its index, -1 for the empty part of the list,
// -2 for the header row.
int ListRowAt(const window::ListView& list, const CellRect& r, int y);
void DrawListView(Painter& painter, window::ListView& list, const CellRect& r, bool focused);
// Left cell and width of each shown column (the item data first when the
// list shows it) within `textWidth` cells.
using ListColumns = std::vector<std::pair<int, int>>;
ListColumns ListColumnCells(const window::ListView& list, int textWidth);
// The cells all columns but the first take.
int ListOtherColumnsCells(const window::ListView& list);
// A cell's text in `room` cells: whole when it fits; else its start, the
// last cell a "~" that marks the cut.
std::string FitCell(const std::string& text, int room);
// The sign of rows outside the view ("▼ 3 more"), empty when none are.
std::string MoreSign(int above, int below, bool utf8);

// --- single-line edits ---
// The first character shown so the caret stays in view in `width` cells.
int EditScrollOffset(int caretColumn, int width);

}  // namespace terminal
