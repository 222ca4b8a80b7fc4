/*
 * Tests the pixel font and the raster helpers the pictures are drawn with. FindGlyph returns a
 * glyph as rows of bits, five columns wide; TextWidth and DrawText work from those rows with
 * separate horizontal and vertical scales, and drawing skips pixels outside the bitmap. Mix blends
 * two colours by a fraction with clamping and rounding, and FillDisc fills a circle given in
 * tenths of a pixel, where pixel x has its centre at 10x + 5.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "res/PixelFont.h"
#include "res/Raster.h"

namespace res_test {

namespace {

using res::pixfont::FindGlyph;
using res::pixfont::Glyph;

// Every listed glyph uses only the low five bits of each row, draws something, and differs from
// the others; emplace hands back the earlier entry on a repeat, so the message names both
// characters.
TEST(PixelFont, GlyphsAreDistinctAndFitFiveColumns) {
  const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.acdehimnorstuv";
  std::map<Glyph, char> seen;
  for (char c : chars) {
    const Glyph* g = FindGlyph(c);
    ASSERT_NE(g, nullptr) << c;
    bool any = false;
    for (uint8_t row : *g) {
      EXPECT_EQ(row & ~0x1Fu, 0u) << c;
      any = any || row != 0;
    }
    EXPECT_TRUE(any) << "'" << c << "' draws nothing";
    const auto [it, fresh] = seen.emplace(*g, c);
    EXPECT_TRUE(fresh) << "'" << c << "' looks like '" << it->second << "'";
  }
  // Space has a glyph, and it is blank.
  ASSERT_NE(FindGlyph(' '), nullptr);
  for (uint8_t row : *FindGlyph(' ')) EXPECT_EQ(row, 0);
}

TEST(PixelFont, CharactersWithoutGlyphs) {
  // Characters with no glyph give null, including lowercase letters outside the listed set such as
  // 'z'.
  for (char c : {'\0', '\n', '~', '@', 'z', '\x7f', static_cast<char>(0xE9)})
    EXPECT_EQ(FindGlyph(c), nullptr) << static_cast<int>(c);
}

// Width is five columns per glyph plus one between glyphs, times the scale: "AB" at 1 is 5 + 1 + 5
// = 11, at 4 it is 44, and empty text is 0 at any scale.
TEST(PixelFont, TextWidthLeavesOneColumnBetweenGlyphs) {
  EXPECT_EQ(res::pixfont::TextWidth("", 3), 0);
  EXPECT_EQ(res::pixfont::TextWidth("A", 1), 5);
  EXPECT_EQ(res::pixfont::TextWidth("AB", 1), 11);
  EXPECT_EQ(res::pixfont::TextWidth("AB", 4), 44);
}

// 'L' at scale 2 x 3 from (1, 1): a 2-pixel-wide stem 21 rows tall and a
// 3-row-high foot 10 pixels wide; nothing else is touched.
TEST(PixelFont, DrawsScaledBlocksAtThePlaceGiven) {
  const window::Rgb bg{1, 2, 3}, ink{250, 240, 230};
  window::Bitmap b = res::raster::MakeBitmap(14, 25, bg);
  res::pixfont::DrawText(b, 1, 1, "L", 2, 3, ink);
  // Every pixel of the bitmap is checked, so a write outside the letter fails too.
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      const bool stem = x >= 1 && x < 3 && y >= 1 && y < 22;
      const bool foot = x >= 1 && x < 11 && y >= 19 && y < 22;
      EXPECT_EQ(b.At(x, y), (stem || foot) ? ink : bg) << x << "," << y;
    }
  }
}

TEST(PixelFont, TextRunningOffThePictureIsClipped) {
  const window::Rgb bg{0, 0, 0}, ink{255, 255, 255};
  window::Bitmap b = res::raster::MakeBitmap(8, 8, bg);
  // The first text starts above and left of the bitmap, the second runs past its lower right; the
  // size must stay 64.
  res::pixfont::DrawText(b, -2, -4, "HH", 3, 3, ink);
  res::pixfont::DrawText(b, 6, 5, "M", 3, 3, ink);
  ASSERT_EQ(b.pixels.size(), 64u);
  // At x -2 and scale 3, the H's first column covers x -2 to 0, and y 0 falls in its second row
  // (-1 to 1), where only the stems are set.
  EXPECT_EQ(b.At(0, 0), ink) << "the first H's left stem reaches into the picture";
  EXPECT_EQ(b.At(1, 0), bg) << "between the H's stems";
  EXPECT_EQ(b.At(7, 7), ink) << "the M's stem reaches into the picture";
}

// Mix moves from a toward z by n/d, with n clamped to the range 0 to d, so -3/4 gives a and 7/4
// gives z.
TEST(Raster, MixClampsAndRounds) {
  const window::Rgb a{0, 100, 255}, z{255, 0, 55};
  EXPECT_EQ(res::raster::Mix(a, z, 0, 4), a);
  EXPECT_EQ(res::raster::Mix(a, z, 4, 4), z);
  EXPECT_EQ(res::raster::Mix(a, z, -3, 4), a);
  EXPECT_EQ(res::raster::Mix(a, z, 7, 4), z);
  // 127.5 rounds up, 50 and 155 are exact.
  EXPECT_EQ(res::raster::Mix(a, z, 1, 2), (window::Rgb{128, 50, 155}));
  // Thirds: 85, 66.67 and 188.33 round to nearest, whichever way they fall.
  EXPECT_EQ(res::raster::Mix(a, z, 1, 3), (window::Rgb{85, 67, 188}));
  // Large denominators, as the pictures' Q16 shading uses.
  EXPECT_EQ(res::raster::Mix(a, z, 65536, 65536), z);
  // 32768/65536 is a half, so it must give the same colour as 1/2.
  EXPECT_EQ(res::raster::Mix(a, z, 32768, 65536), (window::Rgb{128, 50, 155}));
}

TEST(Raster, DiscIsSymmetricAndClipped) {
  window::Bitmap b = res::raster::MakeBitmap(16, 16, {0, 0, 0});
  // Centre (80, 80) is the corner shared by pixels 7 and 8, so the disc mirrors exactly; pixel (8,
  // 3) has its centre 45 tenths above, beyond the radius of 36.
  res::raster::FillDisc(b, 80, 80, 36, {9, 9, 9});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      EXPECT_EQ(b.At(x, y), b.At(15 - x, y)) << x << "," << y;
      EXPECT_EQ(b.At(x, y), b.At(x, 15 - y)) << x << "," << y;
    }
  EXPECT_EQ(b.At(8, 8).r, 9);
  EXPECT_EQ(b.At(8, 3).r, 0);
  // The farthest pixel centre, (155, 5), is about 212 tenths away, well inside 400, so every pixel
  // is filled.
  res::raster::FillDisc(b, 0, 150, 400, {7, 7, 7});  // covers all, writes nowhere outside
  for (const window::Rgb& c : b.pixels) EXPECT_EQ(c.r, 7);
}

// A pixel whose centre lies exactly on the circle is inside; one a tenth
// further out is not.
TEST(Raster, DiscEdgeIsExact) {
  window::Bitmap b = res::raster::MakeBitmap(16, 16, {0, 0, 0});
  res::raster::FillDisc(b, 75, 75, 20, {9, 9, 9});  // pixel 7's centre, radius 2
  // (5, 7) lies exactly 20 tenths from the centre and is filled; (6, 5) lies about 22.4 and (9, 9)
  // about 28.3 tenths away, so both stay unfilled.
  for (auto [x, y] : {std::pair{5, 7}, {9, 7}, {7, 5}, {7, 9}, {7, 7}}) EXPECT_EQ(b.At(x, y).r, 9) << x << "," << y;
  for (auto [x, y] : {std::pair{4, 7}, {6, 5}, {9, 9}, {5, 5}}) EXPECT_EQ(b.At(x, y).r, 0) << x << "," << y;
  window::Bitmap c = res::raster::MakeBitmap(16, 16, {0, 0, 0});
  // With the centre one tenth higher, (7, 9) moves out to 21 tenths and (7, 5) in to 19.
  res::raster::FillDisc(c, 75, 74, 20, {9, 9, 9});
  EXPECT_EQ(c.At(7, 9).r, 0) << "21 tenths away";
  EXPECT_EQ(c.At(7, 5).r, 9) << "19 tenths away";
}

}  // namespace

}  // namespace res_test
