// List views as tables: a header row (unless the list has none), then the
// rows from the list's top index, each with a focus marker, its state dot
// and its cells in columns scaled from their pixel widths.

#include <algorithm>
#include <vector>

#include "platform/frontend/terminal/ControlPainter.h"
#include "platform/frontend/terminal/Palette.h"
#include "platform/window/ImageList.h"

namespace term {
namespace {

bool HasHeader(const win::ListView& list) { return !list.HasStyle(win::kStyleNoColumnHeader); }

// Left cell of each column and its width.
using Columns = std::vector<std::pair<int, int>>;

// The columns within `textWidth` cells, scaled from their pixel widths.
Columns ColumnCells(const win::ListView& list, int textWidth) {
  Columns cells;
  const int pixels = std::max(list.WidthPixels(), 1);
  int x = 0;
  for (int c = 0; c < list.GetColumnCount(); ++c) {
    int w = list.GetColumnWidth(c) * textWidth / pixels;
    if (c + 1 == list.GetColumnCount()) w = std::max(w, textWidth - x);  // the last one takes the rest
    w = std::clamp(w, 0, std::max(0, textWidth - x));
    cells.emplace_back(x, w);
    x += w;
  }
  return cells;
}

// Row -1 is the header.
void DrawRowCells(Painter& p, const win::ListView& list, const Columns& columns, int row, int y, int x0,
                  unsigned attrs) {
  for (size_t c = 0; c < columns.size(); ++c) {
    const auto [x, w] = columns[c];
    // One blank between columns keeps numbers apart.
    const int room = c + 1 < columns.size() ? w - 1 : w;
    const std::string text = row < 0 ? list.Column(static_cast<int>(c)).text : list.GetItemText(row, static_cast<int>(c));
    if (room <= 0) continue;
    const int shown = std::min(room, PrintableWidth(text));
    const win::Alignment align = list.Column(static_cast<int>(c)).align;
    int at = x0 + x;
    if (align == win::Alignment::Right) at += room - shown;
    if (align == win::Alignment::Center) at += (room - shown) / 2;
    p.Text(y, at, room, text, attrs);
  }
}

}  // namespace

int ListVisibleRows(const win::ListView& list, const CellRect& r) {
  return std::max(0, r.h - (HasHeader(list) ? 1 : 0));
}

int ListRowAt(const win::ListView& list, const CellRect& r, int y) {
  if (y < r.y || y >= r.y + r.h) return -1;
  if (HasHeader(list) && y == r.y) return -2;
  const int row = list.GetTopIndex() + (y - r.y - (HasHeader(list) ? 1 : 0));
  return row < list.GetItemCount() ? row : -1;
}

void DrawListView(Painter& p, win::ListView& list, const CellRect& r, bool focused) {
  const int textWidth = std::max(0, r.w - kListLeadCells);
  const int x0 = r.x + kListLeadCells;
  const Columns columns = ColumnCells(list, textWidth);
  int y = r.y;
  if (HasHeader(list)) {
    p.Fill(CellRect{r.x, y, r.w, 1}, kUnderline | (focused ? kBold : kPlain));
    DrawRowCells(p, list, columns, -1, y, x0, kUnderline | (focused ? kBold : kPlain));
    ++y;
  }
  const int visible = ListVisibleRows(list, r);
  // Keep the row the keyboard is on in view.
  if (list.GetFocusedRow() >= 0) list.EnsureVisible(list.GetFocusedRow(), visible);
  if (list.GetTopIndex() > 0 && list.GetTopIndex() + visible > list.GetItemCount()) {
    list.SetTopIndex(std::max(0, list.GetItemCount() - visible));
  }

  const win::ImageList* images = list.GetStateImageList();
  const bool utf8 = p.GetScreen().Utf8();
  for (int i = 0; i < visible; ++i) {
    const int row = list.GetTopIndex() + i;
    if (row >= list.GetItemCount()) break;
    const bool selected = list.IsItemSelected(row);
    const unsigned attrs = selected ? (kReverse | (focused ? kBold : kPlain)) : kPlain;
    if (selected) p.Fill(CellRect{r.x, y + i, r.w, 1}, attrs);
    const bool marked = focused && (row == list.GetFocusedRow() || (list.GetFocusedRow() < 0 && i == 0));
    if (marked) p.Text(y + i, r.x, 1, ">", attrs | kBold);
    if (images) {
      if (const win::Icon* icon = images->StateImage(list.GetItemStateImage(row))) {
        if (const auto dot = DotOfIcon(*icon)) {
          const int pair = dot->dark ? 0 : p.GetScreen().Pair(NearestColour(dot->colour, p.GetScreen().Depth()), -1);
          const std::string_view glyph = DotGlyph(*dot, utf8);
          p.Glyph(y + i, r.x + 1, glyph, DotGlyph(*dot, false)[0], (attrs & ~kReverse) | (dot->dark ? kBold : kPlain), pair);
        }
      }
    }
    DrawRowCells(p, list, columns, row, y + i, x0, attrs);
  }
  if (list.GetItemCount() == 0 && focused && visible > 0) p.Text(y, r.x, 1, ">", kBold);
}

}  // namespace term
