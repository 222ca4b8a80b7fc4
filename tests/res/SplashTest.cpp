#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "res/ControlIds.h"
#include "res/PixelFont.h"
#include "res/Resources.h"
#include "res/SplashArt.h"

namespace res_test {

namespace {

int Luma(window::Rgb c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100; }

TEST(SplashBitmap, SixFortyByFourEightyPicture) {
  const window::Bitmap* b = res::LoadBitmap(res::kIdbSplash);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(res::kIdbSplash, 142);
  ASSERT_EQ(b->width, 640);
  ASSERT_EQ(b->height, 480);
  ASSERT_EQ(b->pixels.size(), 640u * 480u);
  std::vector<bool> used(1u << 24);
  size_t colours = 0;
  for (const window::Rgb& c : b->pixels) {
    const uint32_t key = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    colours += !used[key];
    used[key] = true;
  }
  EXPECT_GT(colours, 100u);
  EXPECT_EQ(b, res::LoadBitmap(142)) << "built once";
}

// The box of every pixel drawn exactly in `colour`.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int count = 0;
};

Box BoxOf(const window::Bitmap& b, window::Rgb colour) {
  Box box;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      const window::Rgb c = b.At(x, y);
      if (c.r != colour.r || c.g != colour.g || c.b != colour.b) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      ++box.count;
    }
  }
  return box;
}

// The artwork's known places. The title "KORMServ" is 8 glyphs of the 5 x 7
// font with a blank column between them, 47 font columns of 10 pixels, so
// 470 pixels wide, centred from x 85; 7 rows of 12 pixels from y 180. The
// subtitle's 26 glyphs at 3 x 4 are 465 pixels wide, centred from x 87, and
// 28 pixels high from y 290. Both start with K, whose left column is solid.
TEST(SplashBitmap, TitlesSitInTheirPlacesInTheirColours) {
  const window::Bitmap& b = *res::LoadBitmap(142);
  const Box title = BoxOf(b, window::Rgb{255, 214, 84});
  EXPECT_EQ(title.left, 85);
  EXPECT_EQ(title.right, 85 + 470 - 1);
  EXPECT_EQ(title.top, 180);
  EXPECT_EQ(title.bottom, 180 + 7 * 12 - 1);
  // The K's solid left column, 10 pixels wide and 84 high, is in the title
  // colour; its shadow falls 5 pixels right and below on black.
  for (int y = 180; y < 264; ++y) EXPECT_EQ(Luma(b.At(85, y)), Luma(window::Rgb{255, 214, 84})) << y;
  EXPECT_EQ(Luma(b.At(85 + 5, 264 + 2)), 0);

  const Box subtitle = BoxOf(b, window::Rgb{176, 226, 214});
  EXPECT_EQ(subtitle.left, 87);
  EXPECT_LE(subtitle.right, 87 + 465 - 1);
  EXPECT_GT(subtitle.right, 87 + 465 - 1 - 2 * 3) << "the last glyph is drawn";
  EXPECT_EQ(subtitle.top, 290);
  EXPECT_EQ(subtitle.bottom, 290 + 7 * 4 - 1);
  EXPECT_GT(subtitle.count, 1000);
}

// A dark sky above a lighter horizon, a lit planet at the upper right and a
// near-black ground along the bottom edge.
TEST(SplashBitmap, SkyPlanetAndGroundWhereTheyBelong) {
  const window::Bitmap& b = *res::LoadBitmap(142);
  int darkTop = 0;
  for (int x = 0; x < b.width; ++x) darkTop += Luma(b.At(x, 0)) < 20;
  EXPECT_GT(darkTop, 600) << "stars aside, the top row is night";
  EXPECT_GT(Luma(b.At(320, 330)), Luma(b.At(320, 100)) + 20) << "the sky lightens toward the horizon";
  for (int x = 0; x < b.width; ++x) EXPECT_LT(Luma(b.At(x, b.height - 1)), 12) << x;

  // The large planet centred near (540, 92), radius 68, lit from the upper
  // left: bright and green on that side, dark on the other.
  const window::Rgb lit = b.At(540 - 30, 92 - 25);
  const window::Rgb shade = b.At(540 + 45, 92 + 45);
  EXPECT_GT(Luma(lit), 100);
  EXPECT_GT(lit.g, lit.r);
  EXPECT_LT(Luma(shade), Luma(lit) / 2);
}

// Shown on a terminal at about 80 x 48 cells, the picture is sampled once per
// 8 x 10 block; the title must still stand out there as bright cells on dark.
TEST(SplashBitmap, TitleSurvivesACoarseCellGrid) {
  const window::Bitmap& b = *res::LoadBitmap(142);
  int bright = 0, dark = 0;
  for (int cy = 0; cy < 48; ++cy) {
    for (int cx = 0; cx < 80; ++cx) {
      const int l = Luma(b.At(cx * 8 + 4, cy * 10 + 5));
      bright += l > 170;
      dark += l < 50;
    }
  }
  EXPECT_GT(bright, 80) << "the large title covers many cells";
  EXPECT_GT(dark, 1000) << "on a dark background";
}

TEST(SplashBitmap, EveryCharacterOfItsTextsHasAGlyph) {
  for (std::string_view text : {res::kSplashTitle, res::kSplashSubtitle})
    for (char c : text) EXPECT_NE(res::pixfont::FindGlyph(c), nullptr) << "'" << c << "' in " << text;
}

TEST(SplashBitmap, UnknownIdsGiveNothing) {
  for (int id : {0, -1, 128, 133, 141, 143, 129}) EXPECT_EQ(res::LoadBitmap(id), nullptr) << id;
}

}  // namespace

}  // namespace res_test
