// A small built-in 5 x 7 pixel font for text drawn into pictures (the splash).
// Capitals, digits, space, '-', '.', and the small letters the program's own
// picture texts use. Glyphs scale by whole pixels, separately across and down,
// so a front end that shows a picture at a coarse cell grid still reads them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/window/Image.h"

namespace res::pixfont {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Rows top to bottom; bit 4 is the leftmost column.
using Glyph = std::array<uint8_t, kGlyphHeight>;

// The glyph of `c`, or nullptr when the font has none.
const Glyph* FindGlyph(char c);

// Width in pixels of `text` drawn at horizontal scale `sx`: each glyph is
// followed by one blank font column, except the last.
int TextWidth(std::string_view text, int sx);

// Draws `text` with its top-left corner at (x, y), each font pixel an
// sx by sy block. Characters without a glyph advance but draw nothing.
void DrawText(window::Bitmap& b, int x, int y, std::string_view text, int sx, int sy, window::Rgb colour);

}  // namespace res::pixfont
