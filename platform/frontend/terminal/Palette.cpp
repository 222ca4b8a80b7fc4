/*
 * Converts between RGB colours and terminal colour numbers. ChooseDepth picks the mode from the
 * terminal's colour count. NearestColour then maps an RGB value into that mode, using XtermColour
 * for the RGB of the 256-colour palette entries and DistanceSq to compare colours. DotOfIcon reads
 * an icon's centre and middle-row edge pixels into a StateDot, and DotGlyph picks its character.
 */
#include "platform/frontend/terminal/Palette.h"

#include <array>
#include <cstdlib>

namespace terminal {
namespace {

// These are the six channel levels of xterm's 6x6x6 colour cube, palette entries 16..231.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// The eight ANSI colours as common terminals show them.
constexpr std::array<window::Rgb, 8> kAnsi = {{
    {0, 0, 0},
    {205, 0, 0},
    {0, 205, 0},
    {205, 205, 0},
    {0, 0, 238},
    {205, 0, 205},
    {0, 205, 205},
    {229, 229, 229},
}};

int DistanceSq(window::Rgb a, window::Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  // Weighted toward green, as the eye is.
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Returns the index (0..5) of the closest cube level. Ties keep the lower index because the
// comparison is strict: v=115 is 20 from both 95 and 135 and gives 1.
int NearestLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCubeLevels[static_cast<size_t>(i)] - v) < std::abs(kCubeLevels[static_cast<size_t>(best)] - v)) {
      best = i;
    }
  }
  return best;
}

}  // namespace

// A count of 0x1000000 or more means one colour per 24-bit RGB value. For example, 16 colours give
// kBasic and 256 give kCube256.
ColourDepth ChooseDepth(bool hasColours, int colours) {
  if (!hasColours || colours < 8) return ColourDepth::kNone;
  if (colours >= 0x1000000) return ColourDepth::kDirect;
  if (colours >= 256) return ColourDepth::kCube256;
  return ColourDepth::kBasic;
}

std::string DirectTermName(std::string_view term, std::string_view colorterm) {
  if (colorterm != "truecolor" && colorterm != "24bit") return {};
  // A term with no dash keeps its whole name, since substr(0, npos) takes everything: "xterm"
  // becomes "xterm-direct".
  if (term.empty() || term.ends_with("-direct")) return {};
  const size_t dash = term.find('-');
  return std::string(term.substr(0, dash)) + "-direct";
}

window::Rgb XtermColour(int index) {
  // A negative index is clamped to 0.
  if (index < 8) return kAnsi[static_cast<size_t>(std::max(index, 0))];
  if (index < 16) {
    const window::Rgb c = kAnsi[static_cast<size_t>(index - 8)];
    // Bright entries turn zero channels into 127 and the others into 255, so 9 (red 205,0,0)
    // becomes 255,127,127. Entry 8 is grey 127.
    auto up = [](uint8_t v) { return static_cast<uint8_t>(v == 0 ? 127 : 255); };
    return index == 8 ? window::Rgb{127, 127, 127} : window::Rgb{up(c.r), up(c.g), up(c.b)};
  }
  if (index < 232) {
    // i/36, i/6%6 and i%6 give the r, g and b levels; for example, 196 gives i=180, which is
    // levels 5,0,0, or 255,0,0.
    const int i = index - 16;
    return window::Rgb{static_cast<uint8_t>(kCubeLevels[static_cast<size_t>(i / 36)]),
                       static_cast<uint8_t>(kCubeLevels[static_cast<size_t>(i / 6 % 6)]),
                       static_cast<uint8_t>(kCubeLevels[static_cast<size_t>(i % 6)])};
  }
  // The grey ramp runs from 8 at 232 to 238 at 255; indexes above 255 are clamped to 255.
  const auto grey = static_cast<uint8_t>(8 + 10 * (std::min(index, 255) - 232));
  return window::Rgb{grey, grey, grey};
}

int NearestColour(window::Rgb c, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kNone:
      return -1;
    case ColourDepth::kDirect:
      return (c.r << 16) | (c.g << 8) | c.b;
    case ColourDepth::kBasic: {
      // Only the eight ANSI colours are searched; on a tie the lower index wins.
      int best = 0;
      for (int i = 1; i < 8; ++i) {
        if (DistanceSq(c, kAnsi[static_cast<size_t>(i)]) < DistanceSq(c, kAnsi[static_cast<size_t>(best)])) best = i;
      }
      return best;
    }
    case ColourDepth::kCube256: {
      // Both the nearest cube entry and the nearest grey are tried, and grey wins only when
      // strictly closer. For 128,128,128 the cube gives 102 (135,135,135) and the grey gives 244
      // (128 exactly), so 244 is returned.
      const int cube = 16 + 36 * NearestLevel(c.r) + 6 * NearestLevel(c.g) + NearestLevel(c.b);
      const int avg = (c.r + c.g + c.b) / 3;
      const int grey = 232 + std::min(23, std::max(0, (avg - 3) / 10));
      return DistanceSq(c, XtermColour(grey)) < DistanceSq(c, XtermColour(cube)) ? grey : cube;
    }
  }
  // Reached only for a depth value outside the listed ones.
  return -1;
}

std::optional<StateDot> DotOfIcon(const window::Icon& icon) {
  const window::Bitmap& b = icon.image;
  // A size mismatch between the bitmap, its pixel count or the opaque mask yields no dot rather
  // than an out-of-range read.
  if (b.width <= 0 || b.height <= 0 || b.pixels.size() != static_cast<size_t>(b.width) * b.height ||
      icon.opaque.size() != b.pixels.size()) {
    return std::nullopt;
  }
  const int cx = b.width / 2, cy = b.height / 2;
  if (!icon.IsOpaque(cx, cy)) return std::nullopt;
  StateDot dot;
  dot.colour = b.At(cx, cy);
  // The outermost opaque pixel of the middle row: the dot's own colour for
  // a plain dot, the ring's for an outlined one.
  int edge = cx;
  while (edge + 1 < b.width && icon.IsOpaque(edge + 1, cy)) ++edge;
  // Colours farther apart than 3*64*64 in weighted distance count as a ring.
  dot.ringed = DistanceSq(b.At(edge, cy), dot.colour) > 3 * 64 * 64;
  dot.dark = dot.colour.r + dot.colour.g + dot.colour.b < 120;
  return dot;
}

std::string_view DotGlyph(const StateDot& dot, bool utf8) {
  // Ringed is tested first, so a dark ringed dot still gets the ring glyph.
  if (dot.ringed) return utf8 ? "\u25C9" : "O";
  if (dot.dark) return utf8 ? "\u25CF" : "*";
  return utf8 ? "\u2022" : "o";
}

}  // namespace terminal
