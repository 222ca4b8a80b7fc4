// List views as tables: a header row (unless the list has none), then the
// rows from the list's top index, each with a focus marker, its state dot
// and its cells. Every column but the first is as wide as its header or its
// widest cell, so headers and numbers are never cut; the first column (the
// names) takes the rest. When rows lie outside the view the header says how
// many.

#include <algorithm>
#include <vector>

#include "platform/frontend/terminal/ControlPainter.h"
#include "platform/frontend/terminal/Palette.h"
#include "platform/window/ImageList.h"
#include "platform/window/Sanitize.h"

namespace terminal {
namespace {

bool HasHeader(const window::ListView& list) { return !list.HasStyle(window::kStyleNoColumnHeader); }

bool ShowsData(const window::ListView& list) { return !list.ItemDataHeading().empty(); }

// The columns as shown: the item data first when the list shows it, then
// the model's columns.
int ShownColumnCount(const window::ListView& list) { return list.GetColumnCount() + (ShowsData(list) ? 1 : 0); }

// Row -1 is the header.
std::string CellText(const window::ListView& list, int shown, int row) {
  if (ShowsData(list)) {
    if (shown == 0) return row < 0 ? list.ItemDataHeading() : std::to_string(list.GetItemData(row));
    --shown;
  }
  return row < 0 ? list.Column(shown).text : list.GetItemText(row, shown);
}

window::Alignment AlignOf(const window::ListView& list, int shown) {
  if (ShowsData(list)) {
    if (shown == 0) return window::Alignment::kRight;
    --shown;
  }
  return list.Column(shown).align;
}

// The shown column that takes the room the others leave: the model's first.
int NameColumn(const window::ListView& list) { return ShowsData(list) ? 1 : 0; }

// The width every column but the first wants: its header or widest cell and
// a blank before the next column.
ListColumns Wants(const window::ListView& list) {
  const int count = ShownColumnCount(list);
  ListColumns cells(static_cast<size_t>(count), {0, 0});
  for (int c = 0; c < count; ++c) {
    if (c == NameColumn(list)) continue;
    int want = PrintableWidth(CellText(list, c, -1));
    for (int row = 0; row < list.GetItemCount(); ++row) want = std::max(want, PrintableWidth(CellText(list, c, row)));
    ++want;  // a blank before the next column or the list's edge
    cells[static_cast<size_t>(c)].second = want;
  }
  return cells;
}

// What the columns want together; the name column wants nothing of its own.
int WantedCells(const ListColumns& wants) {
  int used = 0;
  for (const auto& cell : wants) used += cell.second;
  return used;
}

}  // namespace

int ListOtherColumnsCells(const window::ListView& list) { return WantedCells(Wants(list)); }

ListColumns ListColumnCells(const window::ListView& list, int textWidth) {
  ListColumns cells = Wants(list);
  const size_t name = static_cast<size_t>(NameColumn(list));
  if (name < cells.size()) cells[name].second = std::max(0, textWidth - WantedCells(cells));
  int x = 0;
  for (auto& [left, width] : cells) {
    width = std::clamp(width, 0, std::max(0, textWidth - x));
    left = x;
    x += width;
  }
  return cells;
}

std::string FitCell(const std::string& text, int room) {
  const std::string shown = Printable(text);
  if (room <= 0) return {};
  if (window::ShownWidth(shown) <= static_cast<size_t>(room)) return shown;
  // Cut at the right end, as Windows cuts a cell: the text's start (a
  // player's name before the address) is what stays. The "~" in the last
  // cell says that something is missing.
  std::string kept(window::ShownPrefix(shown, static_cast<size_t>(room - 1)));
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();  // "Demo~", not "Demo ~"
  return kept + "~";
}

std::string MoreSign(int above, int below, bool utf8) {
  if (above <= 0 && below <= 0) return {};
  std::string sign;
  if (above > 0) sign += utf8 ? "\u25B2" : "^";
  if (below > 0) sign += utf8 ? "\u25BC" : "v";
  return sign + " " + std::to_string(above + below) + " more";
}

namespace {

void DrawRowCells(Painter& p, const window::ListView& list, const ListColumns& columns, int row, int y, int x0,
                  unsigned attrs) {
  for (size_t c = 0; c < columns.size(); ++c) {
    const auto [x, w] = columns[c];
    const int room = w - 1;  // each column ends in a blank
    const std::string text = FitCell(CellText(list, static_cast<int>(c), row), room);
    if (text.empty()) continue;
    const int shown = static_cast<int>(window::ShownWidth(text));
    const window::Alignment align = AlignOf(list, static_cast<int>(c));
    int at = x0 + x;
    if (align == window::Alignment::kRight) at += room - shown;
    if (align == window::Alignment::kCenter) at += (room - shown) / 2;
    p.Shown(y, at, room, text, attrs);
  }
}

}  // namespace

int ListVisibleRows(const window::ListView& list, const CellRect& r) {
  const int lines = std::max(0, r.h - (HasHeader(list) ? 1 : 0));
  // Without a header the sign of hidden rows needs a line of its own: drawn
  // over a row it would cover that row's text.
  if (!HasHeader(list) && lines > 1 && list.GetItemCount() > lines) return lines - 1;
  return lines;
}

int ListRowAt(const window::ListView& list, const CellRect& r, int y) {
  if (y < r.y || y >= r.y + r.h) return -1;
  if (HasHeader(list) && y == r.y) return -2;
  const int line = y - r.y - (HasHeader(list) ? 1 : 0);
  if (line >= ListVisibleRows(list, r)) return -1;  // the sign's line
  const int row = list.GetTopIndex() + line;
  return row < list.GetItemCount() ? row : -1;
}

void DrawListView(Painter& p, window::ListView& list, const CellRect& r, bool focused) {
  const int textWidth = std::max(0, r.w - kListLeadCells);
  const int x0 = r.x + kListLeadCells;
  const ListColumns columns = ListColumnCells(list, textWidth);
  const int visible = ListVisibleRows(list, r);
  // Keep the row the keyboard is on in view.
  if (list.GetFocusedRow() >= 0) list.EnsureVisible(list.GetFocusedRow(), visible);
  if (list.GetTopIndex() > 0 && list.GetTopIndex() + visible > list.GetItemCount()) {
    list.SetTopIndex(std::max(0, list.GetItemCount() - visible));
  }
  const bool utf8 = p.GetScreen().Utf8();
  const int above = list.GetTopIndex();
  const int below = std::max(0, list.GetItemCount() - above - visible);
  int y = r.y;
  if (HasHeader(list)) {
    const unsigned attrs = kUnderline | (focused ? kBold : kPlain);
    p.Fill(CellRect{r.x, y, r.w, 1}, attrs);
    DrawRowCells(p, list, columns, -1, y, x0, attrs);
    ++y;
  }
  // The sign of hidden rows sits at the right end of the line above the
  // list (its frame's border, where the header cuts nothing), or at the
  // right end of the last line of a list without a header, a line kept free
  // of rows for it.
  const auto drawSign = [&] {
    const std::string sign = MoreSign(above, below, utf8);
    if (sign.empty() || visible <= 0) return;
    const std::string shown = sign + " ";
    const int cells = static_cast<int>(window::ShownWidth(shown)) + 1;  // and a blank before it
    const int signY = HasHeader(list) && r.y > 0 ? r.y - 1 : r.y + r.h - 1;
    const int signX = std::max(r.x, r.x + r.w - cells);
    p.Text(signY, signX, 1, " ");
    p.Shown(signY, signX + 1, r.x + r.w - signX - 1, shown, kReverse);
  };
  if (HasHeader(list)) drawSign();

  const window::ImageList* images = list.GetStateImageList();
  for (int i = 0; i < visible; ++i) {
    const int row = list.GetTopIndex() + i;
    if (row >= list.GetItemCount()) break;
    const bool selected = list.IsItemSelected(row);
    const unsigned attrs = selected ? (kReverse | (focused ? kBold : kPlain)) : kPlain;
    if (selected) p.Fill(CellRect{r.x, y + i, r.w, 1}, attrs);
    const bool marked = focused && (row == list.GetFocusedRow() || (list.GetFocusedRow() < 0 && i == 0));
    if (marked) p.Text(y + i, r.x, 1, ">", attrs | kBold);
    if (images) {
      if (const window::Icon* icon = images->StateImage(list.GetItemStateImage(row))) {
        if (const auto dot = DotOfIcon(*icon)) {
          const int pair = dot->dark ? 0 : p.GetScreen().Pair(NearestColour(dot->colour, p.GetScreen().Depth()), -1);
          const std::string_view glyph = DotGlyph(*dot, utf8);
          p.Glyph(y + i, r.x + 1, glyph, DotGlyph(*dot, false)[0], (attrs & ~kReverse) | (dot->dark ? kBold : kPlain),
                  pair);
        }
      }
    }
    DrawRowCells(p, list, columns, row, y + i, x0, attrs);
  }
  if (list.GetItemCount() == 0 && focused && visible > 0) p.Text(y, r.x, 1, ">", kBold);
  if (!HasHeader(list)) drawSign();
}

}  // namespace terminal
