// Colours on a terminal: which colour depth to use, the nearest terminal
// colour of a picture's colour, and the state dots of the lists read from
// their icons. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/window/Image.h"

namespace terminal {

enum class ColourDepth {
  kNone,     // monochrome: attributes only
  kBasic,    // the eight ANSI colours
  kCube256,  // the xterm 256-colour palette
  kDirect,   // colour numbers are 0xRRGGBB
};

// `colours` is the terminal's colour count (ncurses COLORS) once colours
// are started; `hasColours` whether it has any.
ColourDepth ChooseDepth(bool hasColours, int colours);

// The terminal type to try for 24-bit colour: "<base>-direct" for a
// COLORTERM of "truecolor" or "24bit" ("xterm-256color" -> "xterm-direct"),
// or empty when true colour was not announced or the type already is one.
std::string DirectTermName(std::string_view term, std::string_view colorterm);

// The terminal colour number nearest `c` at `depth` (-1 for None).
int NearestColour(window::Rgb c, ColourDepth depth);
// The RGB that xterm shows for palette entry `index` (0..255).
window::Rgb XtermColour(int index);

// A state image as a dot: its colour (the icon's centre pixel) and whether
// it is the larger, outlined form (ringed in another colour).
struct StateDot {
  window::Rgb colour;
  bool ringed = false;
  // Too dark to show on a dark background: drawn in the default colour, bold.
  bool dark = false;
  friend bool operator==(const StateDot&, const StateDot&) = default;
};
std::optional<StateDot> DotOfIcon(const window::Icon& icon);

// The glyph of a dot: "•"/"◉"/"●" in UTF-8, "o"/"O"/"*" otherwise.
std::string_view DotGlyph(const StateDot& dot, bool utf8);

}  // namespace terminal
