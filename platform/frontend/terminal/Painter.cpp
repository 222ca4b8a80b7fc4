/*
 * Draws sanitised, clipped text, frames and single glyphs onto the curses standard screen. Outside
 * text goes through Printable and then Shown, which trims it to the screen's left and right edges
 * and to the given width in cells before writing it. Each drawing call sets its own attributes and
 * resets them to plain afterwards, so later calls start from plain. Cursor only records a
 * position; Flush shows or hides the cursor there and then sends the changes to the terminal.
 */
#include "platform/frontend/terminal/Painter.h"

#include <curses.h>

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/window/Button.h"
#include "platform/window/Sanitize.h"

namespace terminal {
namespace {

// Maps the Attr bit flags onto curses attributes; bits outside the four known flags are ignored,
// and kPlain gives A_NORMAL.
attr_t CursesAttrs(unsigned attrs) {
  attr_t a = A_NORMAL;
  if (attrs & kBold) a |= A_BOLD;
  if (attrs & kReverse) a |= A_REVERSE;
  if (attrs & kUnderline) a |= A_UNDERLINE;
  if (attrs & kDim) a |= A_DIM;
  return a;
}

void SetAttrs(unsigned attrs, int pair) {
  int ext = pair;
  // The int behind the last argument carries the full pair number for ncurses with extended pairs;
  // the short argument gets 0 when the number does not fit in a short.
  wattr_set(stdscr, CursesAttrs(attrs), static_cast<short>(pair > SHRT_MAX ? 0 : pair), &ext);
}

}  // namespace

std::string Printable(std::string_view text) {
  // The screen was opened in the user's locale: outside text shows in its
  // charset (UTF-8, or escaped beyond ASCII).
  std::string s = window::ShowText(text, window::LocaleCharset());
  // Curses would expand a tab to the next tab stop, taking more cells than the width counted here.
  std::replace(s.begin(), s.end(), '\t', ' ');
  return s;
}

// Measured after Printable, so it matches what Text actually draws.
int PrintableWidth(std::string_view text) { return static_cast<int>(window::ShownWidth(Printable(text))); }

void Painter::Clear() {
  SetAttrs(kPlain, 0);
  werase(stdscr);
  // With no later Cursor call, Flush hides the cursor.
  cursorY_ = cursorX_ = -1;
}

void Painter::Text(int y, int x, int width, std::string_view text, unsigned attrs, int pair) {
  if (y < 0 || y >= Rows() || x >= Cols() || width <= 0) return;
  Shown(y, x, width, Printable(text), attrs, pair);
}

void Painter::Shown(int y, int x, int width, std::string_view shown, unsigned attrs, int pair) {
  if (y < 0 || y >= Rows() || x >= Cols() || width <= 0) return;
  // A negative x cuts off the first -x cells. For example, x=-3, width 10 and "abcdefgh" become
  // x=0, width 7 and "defgh"; text no wider than the cut shows nothing.
  if (x < 0) {
    width += x;
    if (static_cast<size_t>(-x) >= window::ShownWidth(shown)) return;
    shown = window::ShownSuffix(shown, static_cast<size_t>(-x));
    x = 0;
  }
  // For example, with 80 columns, x=75 and width 10, room is 5.
  const int room = std::min(width, Cols() - x);
  if (room <= 0) return;
  // Every shown character takes one cell, whatever its bytes.
  const std::string_view fits = window::ShownPrefix(shown, static_cast<size_t>(room));
  SetAttrs(attrs, pair);
  const std::string text(fits);  // addnstr stops at a NUL; the decoder leaves none
  mvwaddnstr(stdscr, y, x, text.c_str(), static_cast<int>(text.size()));
  SetAttrs(kPlain, 0);
}

void Painter::Label(int y, int x, int width, std::string_view label, unsigned attrs) {
  const std::string shown = window::LabelText(label);
  Text(y, x, width, shown, attrs);
  // The mnemonic letter is drawn again over the label with underline added; this is skipped when
  // its index falls at or past width.
  const size_t at = window::MnemonicIndex(label);
  if (at != std::string_view::npos && static_cast<int>(at) < width) {
    Text(y, x + static_cast<int>(at), 1, shown.substr(at, 1), attrs | kUnderline);
  }
}

void Painter::Fill(const CellRect& r, unsigned attrs, int pair) {
  // A negative width gives an empty blank; Text also skips rows that are off the screen.
  const std::string blank(static_cast<size_t>(std::max(r.w, 0)), ' ');
  for (int y = r.y; y < r.y + r.h; ++y) Text(y, r.x, r.w, blank, attrs, pair);
}

void Painter::Frame(const CellRect& r, std::string_view caption, unsigned attrs) {
  if (r.w < 2 || r.h < 2) return;
  const int right = r.x + r.w - 1, bottom = r.y + r.h - 1;
  // A frame that does not fit entirely on the screen is not drawn at all.
  if (r.x < 0 || r.y < 0 || right >= Cols() || bottom >= Rows()) return;
  SetAttrs(attrs, 0);
  mvwhline(stdscr, r.y, r.x + 1, ACS_HLINE, r.w - 2);
  mvwhline(stdscr, bottom, r.x + 1, ACS_HLINE, r.w - 2);
  mvwvline(stdscr, r.y + 1, r.x, ACS_VLINE, r.h - 2);
  mvwvline(stdscr, r.y + 1, right, ACS_VLINE, r.h - 2);
  mvwaddch(stdscr, r.y, r.x, ACS_ULCORNER);
  mvwaddch(stdscr, r.y, right, ACS_URCORNER);
  mvwaddch(stdscr, bottom, r.x, ACS_LLCORNER);
  mvwaddch(stdscr, bottom, right, ACS_LRCORNER);
  SetAttrs(kPlain, 0);
  // The caption starts two cells in, with a blank on each side, and is limited to w-4 cells. With
  // w=10 it covers x+2..x+7, so at least one line cell and the corner stay visible on the right.
  if (!caption.empty() && r.w > 4) Text(r.y, r.x + 2, r.w - 4, " " + std::string(caption) + " ", attrs);
}

void Painter::Glyph(int y, int x, std::string_view utf8, char ascii, unsigned attrs, int pair) {
  if (y < 0 || y >= Rows() || x < 0 || x >= Cols()) return;
  SetAttrs(attrs, pair);
  // mbsrtowcs uses the current locale, so this path is taken only when the screen reports UTF-8.
  // It converts up to three wide characters into a zero-filled array of four, so the result stays
  // terminated.
  if (screen_.Utf8()) {
    wchar_t wide[4] = {};
    std::mbstate_t state{};
    const std::string s(utf8);
    const char* src = s.c_str();
    if (std::mbsrtowcs(wide, &src, 3, &state) != static_cast<size_t>(-1) && wide[0]) {
      cchar_t cell;
      int ext = pair;
      // The short pair is 0; the full pair number goes through the extended int, as in SetAttrs.
      setcchar(&cell, wide, CursesAttrs(attrs), 0, &ext);
      mvwadd_wch(stdscr, y, x, &cell);
      SetAttrs(kPlain, 0);
      return;
    }
  }
  // The conversion goes through unsigned char so a high byte is not sign-extended into chtype's
  // attribute bits.
  mvwaddch(stdscr, y, x, static_cast<chtype>(static_cast<unsigned char>(ascii)));
  SetAttrs(kPlain, 0);
}

void Painter::Cursor(int y, int x) {
  cursorY_ = y;
  cursorX_ = x;
}

void Painter::Flush() {
  // A negative or off-screen position hides the cursor.
  if (cursorY_ >= 0 && cursorY_ < Rows() && cursorX_ >= 0 && cursorX_ < Cols()) {
    wmove(stdscr, cursorY_, cursorX_);
    curs_set(1);
  } else {
    curs_set(0);
  }
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace terminal
