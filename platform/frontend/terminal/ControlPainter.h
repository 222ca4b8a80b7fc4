// Draws one control of a dialog into its cell rectangle, and the geometry
// that clicks need (which list row sits on which screen row). Drawing also
// tells edits and lists how much they show (wrap width, visible lines), so
// the model counts lines exactly as they appear.
//
// Window thread only.
#pragma once

#include "platform/frontend/terminal/CellLayout.h"
#include "platform/frontend/terminal/Painter.h"
#include "platform/window/Control.h"
#include "platform/window/ListView.h"

namespace term {

struct ControlLook {
  bool focused = false;
  bool compactButtons = false;
};

void DrawControl(Painter& painter, win::Control& control, const CellRect& r, const ControlLook& look);

// --- list views ---
// Cells before the first column: focus marker, state dot, blank.
inline constexpr int kListLeadCells = 3;
// Rows of items the list shows in `r`.
int ListVisibleRows(const win::ListView& list, const CellRect& r);
// The item on screen row `y`: its index, -1 for the empty part of the list,
// -2 for the header row.
int ListRowAt(const win::ListView& list, const CellRect& r, int y);
void DrawListView(Painter& painter, win::ListView& list, const CellRect& r, bool focused);

// --- single-line edits ---
// The first character shown so the caret stays in view in `width` cells.
int EditScrollOffset(int caretColumn, int width);

}  // namespace term
