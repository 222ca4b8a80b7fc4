/*
 * Draws one control into its cell rectangle: DrawControl skips hidden controls and empty
 * rectangles, then picks a drawer by the control's kind. Buttons are centred in their rectangle,
 * and single-line edits, combos and buttons use its middle row. Single-line edits scroll sideways
 * with EditScrollOffset so the caret stays in view. Multi-line edits first tell the model their
 * wrap width and visible line count, then ask it which lines to draw. Group boxes draw a frame
 * with the caption, plus a note on the top border when there is room.
 */
#include "platform/frontend/terminal/ControlPainter.h"

#include <algorithm>

#include "platform/window/Button.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Edit.h"
#include "platform/window/Sanitize.h"

namespace terminal {
namespace {

void DrawButton(Painter& p, window::Button& b, const CellRect& r, const ControlLook& look) {
  // A width of 0 never fits "[ Text ]", so compact mode always gets "[Text]".
  const std::string face = ButtonFace(b.GetWindowText(), look.compactButtons ? 0 : r.w);
  const int width = static_cast<int>(face.size());
  // Centred: with r.w 12 and face "[ OK ]" (6 cells), x is r.x + 3; a face wider than r starts at
  // r.x.
  const int x = r.x + std::max(0, (r.w - width) / 2);
  // The middle row: r.h 3 gives r.y + 1, r.h 1 or 2 gives r.y.
  const int y = r.y + (r.h - 1) / 2;
  unsigned attrs = kPlain;
  if (!b.IsEnabled()) attrs |= kDim;
  if (b.IsDefault()) attrs |= kBold;
  if (look.focused) attrs |= kReverse | kBold;
  // The bracket cells before the label, so the mnemonic pass lands on the plain label's cells and
  // leaves the brackets out.
  const int open = face.starts_with("[ ") ? 2 : 1;
  p.Text(y, x, std::min(width, r.w), face, attrs);
  // The label again over the plain one, with its mnemonic underlined.
  p.Label(y, x + open, std::min(width, r.w) - 2 * open, b.GetWindowText(), attrs);
}

void DrawSingleLineEdit(Painter& p, window::Edit& e, const CellRect& r, const ControlLook& look) {
  const std::string& text = e.GetWindowText();
  // Editable edits and bordered read-only ones are fields (underlined and scrolled); the others
  // show their text from its start.
  const bool field = !e.IsReadOnly() || e.HasStyle(window::kStyleBorder);
  const int y = r.y + (r.h - 1) / 2;
  // The caret is a byte offset; its column is the printable width of the text before it.
  const int caretColumn = PrintableWidth(std::string_view(text).substr(0, static_cast<size_t>(e.GetCaret())));
  const std::string shown = Printable(text);
  // Caret column 15 in 10 cells gives offset 6, so the caret lands on r.x + 9, the last cell.
  const int offset = field ? EditScrollOffset(caretColumn, r.w) : 0;
  if (field) p.Fill(CellRect{r.x, y, r.w, 1}, kUnderline);
  if (static_cast<size_t>(offset) < window::ShownWidth(shown)) {
    p.Shown(y, r.x, r.w, window::ShownSuffix(shown, static_cast<size_t>(offset)), field ? kUnderline : kPlain);
  }
  if (look.focused && !e.IsReadOnly()) p.Cursor(y, r.x + caretColumn - offset);
}

void DrawMultiLineEdit(Painter& p, window::Edit& e, const CellRect& r, const ControlLook& look) {
  // A bar needs a width above 2, so that text keeps at least two cells.
  const bool bar = e.HasStyle(window::kStyleVScroll) && r.w > 2;
  const int textWidth = r.w - (bar ? 1 : 0);
  // The model wraps and counts lines the way they are drawn here.
  e.SetWrapColumns(textWidth);
  e.SetVisibleLineCount(r.h);
  // Runs after the two setters, so the first visible line is worked out for this rectangle.
  e.ScrollCaret();
  const int first = e.GetFirstVisibleLine();
  const int count = e.GetLineCount();
  for (int i = 0; i < r.h && first + i < count; ++i) p.Text(r.y + i, r.x, textWidth, e.GetLine(first + i));
  if (!bar) return;
  const int x = r.x + r.w - 1;
  const unsigned track = look.focused ? kBold : kDim;
  for (int i = 0; i < r.h; ++i) p.Glyph(r.y + i, x, "\u2502", '|', track);
  if (count > r.h) {
    // Five rows, 15 lines, first 10: (4 * 10) / 10 = 4, the bottom row; first 0 gives the top.
    const int thumb = (r.h - 1) * first / std::max(1, count - r.h);
    p.Glyph(r.y + thumb, x, "\u2588", '#', track);
  }
}

void DrawCombo(Painter& p, window::ComboBox& c, const CellRect& r, const ControlLook& look) {
  const int y = r.y + (r.h - 1) / 2;
  const unsigned attrs = (look.focused ? kReverse : kUnderline) | (c.IsEnabled() ? kPlain : kDim);
  p.Fill(CellRect{r.x, y, r.w, 1}, attrs);
  p.Text(y, r.x + 1, r.w - 3, c.GetWindowText(), attrs);
  p.Glyph(y, r.x + r.w - 1, "\u25BC", 'v', attrs);
}

}  // namespace

// The caret may sit on the last cell at most: caret 15 in width 10 gives 6, and width 0 gives the
// caret column itself.
int EditScrollOffset(int caretColumn, int width) { return std::max(0, caretColumn - std::max(width - 1, 0)); }

void DrawControl(Painter& p, window::Control& control, const CellRect& r, const ControlLook& look) {
  if (!control.IsVisible() || r.Empty()) return;
  switch (control.Kind()) {
    case window::ControlKind::kGroupBox: {
      const std::string caption = window::LabelText(control.GetWindowText());
      p.Frame(r, caption, control.IsEnabled() ? kPlain : kDim);
      // The note at the right end of the top border, when it fits beside
      // the caption.
      const std::string note = " " + Printable(control.GetNote()) + " ";
      // The note ends two cells before the frame's right edge.
      const int at = r.x + r.w - 2 - static_cast<int>(note.size());
      // Drawn only when it starts more than three cells past the caption, which begins two cells
      // in.
      if (!control.GetNote().empty() && at > r.x + 2 + static_cast<int>(caption.size()) + 3) {
        p.Shown(r.y, at, static_cast<int>(note.size()), note);
      }
      break;
    }
    case window::ControlKind::kStatic:
      // Labels carry mnemonics; value texts are shown as they are.
      if (control.Id() == window::kNoId)
        p.Label(r.y, r.x, r.w, control.GetWindowText());
      else
        p.Shown(r.y, r.x, r.w, FitCell(control.GetWindowText(), r.w));
      break;
    case window::ControlKind::kButton:
      DrawButton(p, static_cast<window::Button&>(control), r, look);
      break;
    case window::ControlKind::kEdit: {
      auto& e = static_cast<window::Edit&>(control);
      if (e.IsMultiLine())
        DrawMultiLineEdit(p, e, r, look);
      else
        DrawSingleLineEdit(p, e, r, look);
      break;
    }
    case window::ControlKind::kListView:
      DrawListView(p, static_cast<window::ListView&>(control), r, look.focused);
      break;
    case window::ControlKind::kComboBox:
      DrawCombo(p, static_cast<window::ComboBox&>(control), r, look);
      break;
  }
}

}  // namespace terminal
