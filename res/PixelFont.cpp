/*
 * Draws text into a window::Bitmap in a small fixed-size bitmap font scaled by whole pixels. A
 * table sorted by character holds one row mask per glyph line; FindGlyph finds a character's masks
 * by binary search. DrawText fills one sx by sy block for each set bit and moves right one glyph
 * width plus one gap column per character. TextWidth gives the same span without the trailing gap,
 * so a caller can measure a string to centre or align it before drawing.
 */
#include "res/PixelFont.h"

#include <algorithm>

#include "res/Raster.h"

namespace res::pixfont {
namespace {

// One character and its row masks; the table is searched on c, so entries must stay in ascending
// order of c.
struct Entry {
  char c;
  Glyph rows;
};

// Sorted by character.
constexpr std::array kGlyphs = {
    Entry{' ', {0, 0, 0, 0, 0, 0, 0}},
    Entry{'-', {0, 0, 0, 0b11111, 0, 0, 0}},
    Entry{'.', {0, 0, 0, 0, 0, 0b01100, 0b01100}},
    Entry{'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    Entry{'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    Entry{'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    Entry{'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    Entry{'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    Entry{'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    Entry{'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    Entry{'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    Entry{'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    Entry{'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    Entry{'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    Entry{'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    Entry{'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    Entry{'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    Entry{'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    Entry{'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    Entry{'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    Entry{'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    Entry{'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    Entry{'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    Entry{'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    Entry{'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    Entry{'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    Entry{'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    Entry{'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    Entry{'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    Entry{'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    Entry{'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    Entry{'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    Entry{'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    Entry{'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    Entry{'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    Entry{'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    Entry{'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    Entry{'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    Entry{'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    Entry{'a', {0, 0, 0b01110, 0b00001, 0b01111, 0b10001, 0b01111}},
    Entry{'c', {0, 0, 0b01110, 0b10000, 0b10000, 0b10001, 0b01110}},
    Entry{'d', {0b00001, 0b00001, 0b01101, 0b10011, 0b10001, 0b10001, 0b01111}},
    Entry{'e', {0, 0, 0b01110, 0b10001, 0b11111, 0b10000, 0b01110}},
    Entry{'h', {0b10000, 0b10000, 0b10110, 0b11001, 0b10001, 0b10001, 0b10001}},
    Entry{'i', {0b00100, 0, 0b01100, 0b00100, 0b00100, 0b00100, 0b01110}},
    Entry{'m', {0, 0, 0b11010, 0b10101, 0b10101, 0b10001, 0b10001}},
    Entry{'n', {0, 0, 0b10110, 0b11001, 0b10001, 0b10001, 0b10001}},
    Entry{'o', {0, 0, 0b01110, 0b10001, 0b10001, 0b10001, 0b01110}},
    Entry{'r', {0, 0, 0b10110, 0b11001, 0b10000, 0b10000, 0b10000}},
    Entry{'s', {0, 0, 0b01111, 0b10000, 0b01110, 0b00001, 0b11110}},
    Entry{'t', {0b01000, 0b01000, 0b11100, 0b01000, 0b01000, 0b01001, 0b00110}},
    Entry{'u', {0, 0, 0b10001, 0b10001, 0b10001, 0b10011, 0b01101}},
    Entry{'v', {0, 0, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
};

// Checks the ordering at compile time: an entry added out of place fails the build instead of
// making lower_bound miss characters.
static_assert(std::is_sorted(kGlyphs.begin(), kGlyphs.end(), [](const Entry& a, const Entry& b) { return a.c < b.c; }));

}  // namespace

// Case-sensitive; the pointer is into the static table, so it stays valid for the whole program;
// null when the character has no entry.
const Glyph* FindGlyph(char c) {
  const auto it =
      std::lower_bound(kGlyphs.begin(), kGlyphs.end(), c, [](const Entry& e, char key) { return e.c < key; });
  // lower_bound stops at the first entry not below c, which may be a later character or the end,
  // so equality is checked before returning.
  return it != kGlyphs.end() && it->c == c ? &it->rows : nullptr;
}

int TextWidth(std::string_view text, int sx) {
  // Without this, an empty string would come out as -sx.
  if (text.empty()) return 0;
  // Every character counts, drawable or not, and the gap after the last one is dropped: three
  // characters at sx 2 give 3 * (kGlyphWidth + 1) * 2 - 2.
  return static_cast<int>(text.size()) * (kGlyphWidth + 1) * sx - sx;
}

// (x, y) is the top-left of the first glyph cell; sx and sy are the size of one glyph pixel across
// and down.
void DrawText(window::Bitmap& b, int x, int y, std::string_view text, int sx, int sy, window::Rgb colour) {
  for (char c : text) {
    if (const Glyph* g = FindGlyph(c)) {
      // Column col reads bit kGlyphWidth - 1 - col, so the highest bit of a row mask is the
      // leftmost column.
      for (int row = 0; row < kGlyphHeight; ++row)
        for (int col = 0; col < kGlyphWidth; ++col)
          if ((*g)[row] & (1u << (kGlyphWidth - 1 - col)))
            raster::FillRect(b, x + col * sx, y + row * sy, x + (col + 1) * sx, y + (row + 1) * sy, colour);
    }
    // The cell is advanced even for a character without a glyph, leaving a blank, so the drawn
    // text spans what TextWidth reports.
    x += (kGlyphWidth + 1) * sx;
  }
}

}  // namespace res::pixfont
