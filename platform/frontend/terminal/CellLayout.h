// Where each control of a dialog template lands on a grid of terminal cells.
//
// Dialog units are mapped proportionally onto the cells; a layout pass then
// gives every shown control the room its text needs (labels whole, buttons
// with their brackets, lists with a header and rows), keeps group boxes
// around their contents and keeps the template's left-to-right and
// top-to-bottom order. A label stays on the row of its value, one blank
// before it, and a label after another control keeps two blanks so values do
// not run into it. Lists and multi-line edits first get room to be read (six
// rows, five lines), the bare minimum only when the terminal is too small for
// that, and then take the blank rows their frame leaves around them (see
// RowFill.h); frames one above the other share their border line when rows
// run short, their sides first made to meet (see FrameFold.h). When a row
// of controls cannot fit side by side, the pass stacks neighbours of that
// row (see RowStacking.h), nearest the right-hand side first; when a
// control's wished-for width cannot be had, a side frame may be folded away
// (see FrameFold.h).
// Pure functions over values; any thread.
#pragma once

#include <string>
#include <vector>

#include "platform/window/DialogTemplate.h"

namespace terminal {

struct CellRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(int cx, int cy) const { return cx >= x && cx < x + w && cy >= y && cy < y + h; }
  bool Intersects(const CellRect& o) const {
    return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  bool Inside(const CellRect& o) const { return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

struct DialogLayout {
  bool fits = false;               // false: the cells are too few; rects are a best effort
  bool compactButtons = false;     // buttons drawn as [Text] rather than [ Text ]
  std::vector<CellRect> controls;  // one per template control, in template order;
                                   // empty for controls hidden by the template
};

// Lays out `tmpl` in a client area of `cols` x `rows` cells whose top left
// cell is (0, 0). `wishes` (by template index, 0 = none) are widths the
// front end would like a control to have. A table's (wide enough for its
// texts) is met when the terminal has the room, with the dialog's side
// frame folded away if need be (see FrameFold.h), else dropped; any other
// control's (a value text's width) is then met as far as the arrangement
// allows.
DialogLayout LayoutDialog(const window::DialogTemplate& tmpl, int cols, int rows, const std::vector<int>& wishes = {});

// The natural client size of a dialog shown as a box: four dialog units a
// column, eight a row.
int NaturalColumns(const window::DialogTemplate& tmpl);
int NaturalRows(const window::DialogTemplate& tmpl);

// The text of a button as drawn in `width` cells: "[ Text ]", or "[Text]"
// when that does not fit.
std::string ButtonFace(const std::string& label, int width);

}  // namespace terminal
