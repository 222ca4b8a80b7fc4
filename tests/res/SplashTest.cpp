#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "res/ControlIds.h"
#include "res/PixelFont.h"
#include "res/Resources.h"
#include "res/SplashArt.h"

namespace {

int Luma(win::Rgb c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100; }

TEST(SplashBitmap, SixFortyByFourEightyPicture) {
  const win::Bitmap* b = res::LoadBitmap(res::kIdbSplash);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(res::kIdbSplash, 142);
  ASSERT_EQ(b->width, 640);
  ASSERT_EQ(b->height, 480);
  ASSERT_EQ(b->pixels.size(), 640u * 480u);
  std::vector<bool> used(1u << 24);
  size_t colours = 0;
  for (const win::Rgb& c : b->pixels) {
    const uint32_t key = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    colours += !used[key];
    used[key] = true;
  }
  EXPECT_GT(colours, 100u);
  EXPECT_EQ(b, res::LoadBitmap(142)) << "built once";
}

TEST(SplashBitmap, SameOnEveryBuild) {
  const win::Bitmap again = res::DrawSplash();
  EXPECT_EQ(again.pixels, res::LoadBitmap(142)->pixels);
}

// Shown on a terminal at about 80 x 48 cells, the picture is sampled once per
// 8 x 10 block; the title must still stand out there as bright cells on dark.
TEST(SplashBitmap, TitleSurvivesACoarseCellGrid) {
  const win::Bitmap& b = *res::LoadBitmap(142);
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
