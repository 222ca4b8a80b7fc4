// Bounded drawing on the ncurses standard screen. Every text goes through
// the outside-text decoder first (platform/window/Sanitize.h), so bytes from
// outside the program (engine output, player names, typed input) show as
// their Windows-1252 characters in the locale's charset, or as harmless ^X
// and \xNN, and can neither move the cursor nor change the terminal; and
// nothing is written beyond the width it is given or the screen's edge.
//
// Window thread only; the Screen must be open.
#pragma once

#include <string>
#include <string_view>

#include "platform/frontend/terminal/CellLayout.h"
#include "platform/frontend/terminal/Screen.h"

namespace terminal {

// Text attributes, mapped onto the terminal's by the painter.
enum Attr : unsigned {
  kPlain = 0,
  kBold = 1u << 0,
  kReverse = 1u << 1,
  kUnderline = 1u << 2,
  kDim = 1u << 3,
};

class Painter {
 public:
  explicit Painter(Screen& screen) : screen_(screen) {}

  Screen& GetScreen() const { return screen_; }
  int Cols() const { return screen_.Cols(); }
  int Rows() const { return screen_.Rows(); }

  void Clear();
  // `text` sanitised, cut to `width` cells (tabs become a blank).
  void Text(int y, int x, int width, std::string_view text, unsigned attrs = kPlain, int pair = 0);
  // Text that Printable already made, cut to `width` cells.
  void Shown(int y, int x, int width, std::string_view shown, unsigned attrs = kPlain, int pair = 0);
  // A label with its "&" mnemonic letter underlined.
  void Label(int y, int x, int width, std::string_view label, unsigned attrs = kPlain);
  // Blanks a rectangle with the given attributes.
  void Fill(const CellRect& r, unsigned attrs = kPlain, int pair = 0);
  // A single-line frame, the caption (sanitised) set into its top edge.
  void Frame(const CellRect& r, std::string_view caption, unsigned attrs = kPlain);
  // One UTF-8 glyph (ours, not from outside) at a cell, with an ASCII
  // stand-in for terminals without UTF-8.
  void Glyph(int y, int x, std::string_view utf8, char ascii, unsigned attrs = kPlain, int pair = 0);
  // Shows the cursor at a cell, or hides it (y < 0).
  void Cursor(int y, int x);
  // Sends what changed to the terminal.
  void Flush();

 private:
  Screen& screen_;
  int cursorY_ = -1, cursorX_ = -1;
};

// What Painter::Text shows for `text`: sanitised, tabs as blanks.
std::string Printable(std::string_view text);
// The cells Printable(text) takes.
int PrintableWidth(std::string_view text);

}  // namespace terminal
