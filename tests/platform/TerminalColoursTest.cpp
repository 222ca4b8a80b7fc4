// Terminal colours: depth choice, nearest palette colours, the state dots
// read from the list icons, and the splash picture in half-block cells.

#include <gtest/gtest.h>

#include "platform/frontend/terminal/Palette.h"
#include "platform/frontend/terminal/SplashCells.h"
#include "res/ControlIds.h"
#include "res/Resources.h"

namespace platform_test {

namespace {

using terminal::ColourDepth;
using window::Rgb;

TEST(TerminalColours, DepthFromTheTerminal) {
  EXPECT_EQ(terminal::ChooseDepth(false, 256), ColourDepth::kNone);
  EXPECT_EQ(terminal::ChooseDepth(true, 2), ColourDepth::kNone);
  EXPECT_EQ(terminal::ChooseDepth(true, 8), ColourDepth::kBasic);
  EXPECT_EQ(terminal::ChooseDepth(true, 16), ColourDepth::kBasic);
  EXPECT_EQ(terminal::ChooseDepth(true, 256), ColourDepth::kCube256);
  EXPECT_EQ(terminal::ChooseDepth(true, 0x1000000), ColourDepth::kDirect);
}

TEST(TerminalColours, TrueColourTerminalType) {
  EXPECT_EQ(terminal::DirectTermName("xterm-256color", "truecolor"), "xterm-direct");
  EXPECT_EQ(terminal::DirectTermName("tmux-256color", "24bit"), "tmux-direct");
  EXPECT_EQ(terminal::DirectTermName("xterm", "truecolor"), "xterm-direct");
  EXPECT_EQ(terminal::DirectTermName("xterm-256color", ""), "");
  EXPECT_EQ(terminal::DirectTermName("xterm-256color", "yes"), "");
  EXPECT_EQ(terminal::DirectTermName("xterm-direct", "truecolor"), "");
}

TEST(TerminalColours, NearestPaletteColour) {
  struct Case {
    Rgb c;
    ColourDepth depth;
    int want;
  } cases[] = {
      {{255, 0, 0}, ColourDepth::kCube256, 196},
      {{0, 0, 0}, ColourDepth::kCube256, 16},
      {{255, 255, 255}, ColourDepth::kCube256, 231},
      {{0, 135, 255}, ColourDepth::kCube256, 33},
      {{128, 128, 128}, ColourDepth::kCube256, 244},  // the grey ramp is nearer than the cube
      {{224, 28, 28}, ColourDepth::kBasic, 1},
      {{28, 180, 44}, ColourDepth::kBasic, 2},
      {{36, 72, 228}, ColourDepth::kBasic, 4},
      {{24, 204, 220}, ColourDepth::kBasic, 6},
      {{0x12, 0x34, 0x56}, ColourDepth::kDirect, 0x123456},
      {{1, 2, 3}, ColourDepth::kNone, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(terminal::NearestColour(c.c, c.depth), c.want) << int(c.c.r) << "," << int(c.c.g) << "," << int(c.c.b);
  }
  // Every cube entry maps back to itself.
  for (int i = 16; i < 232; ++i) EXPECT_EQ(terminal::NearestColour(terminal::XtermColour(i), ColourDepth::kCube256), i);
}

TEST(TerminalColours, StateDotsFromTheListIcons) {
  // State images 1..9: the level dot, four small dots, four outlined dots.
  struct Want {
    int basic;  // nearest ANSI colour
    bool ringed;
    bool dark;
  } want[] = {
      {0, false, true}, {1, false, false}, {4, false, false}, {2, false, false}, {6, false, false},
      {1, true, false}, {4, true, false},  {2, true, false},  {6, true, false},
  };
  for (size_t i = 0; i < res::kStateIconOrder.size(); ++i) {
    const window::Icon* icon = res::LoadIcon(res::kStateIconOrder[i]);
    ASSERT_NE(icon, nullptr);
    const auto dot = terminal::DotOfIcon(*icon);
    ASSERT_TRUE(dot.has_value()) << "state image " << i + 1;
    EXPECT_EQ(terminal::NearestColour(dot->colour, ColourDepth::kBasic), want[i].basic) << "state image " << i + 1;
    EXPECT_EQ(dot->ringed, want[i].ringed) << "state image " << i + 1;
    EXPECT_EQ(dot->dark, want[i].dark) << "state image " << i + 1;
    // Small and outlined forms stay apart without colour too.
    EXPECT_NE(terminal::DotGlyph(*dot, false), terminal::DotGlyph({dot->colour, !dot->ringed, false}, false));
  }
}

TEST(TerminalColours, IconWithoutACentreIsNoDot) {
  window::Icon icon;
  icon.image = window::Bitmap{4, 4, std::vector<Rgb>(16, Rgb{255, 0, 0})};
  icon.opaque.assign(16, false);
  EXPECT_FALSE(terminal::DotOfIcon(icon).has_value());
  icon.opaque.resize(3);  // inconsistent sizes are refused, not read past
  EXPECT_FALSE(terminal::DotOfIcon(icon).has_value());
}

// A 4 x 4 picture: rows red, green, blue, white.
window::Bitmap Stripes() {
  window::Bitmap b{4, 4, {}};
  const Rgb rows[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) b.pixels.push_back(rows[y]);
  }
  return b;
}

TEST(SplashCells, SmallPictureKeepsEveryPixel) {
  const auto p = terminal::ToHalfBlocks(Stripes(), 80, 24);
  ASSERT_EQ(p.cols, 4);
  ASSERT_EQ(p.rows, 2);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(p.At(x, 0), (terminal::HalfCell{{255, 0, 0}, {0, 255, 0}}));
    EXPECT_EQ(p.At(x, 1), (terminal::HalfCell{{0, 0, 255}, {255, 255, 255}}));
  }
}

TEST(SplashCells, ScalesDownByAveraging) {
  // Two cells wide and one high: each half averages two rows of two pixels.
  const auto p = terminal::ToHalfBlocks(Stripes(), 2, 1);
  ASSERT_EQ(p.cols, 2);
  ASSERT_EQ(p.rows, 1);
  EXPECT_EQ(p.At(0, 0).upper, (Rgb{128, 128, 0}));
  EXPECT_EQ(p.At(1, 0).lower, (Rgb{128, 128, 255}));
}

TEST(SplashCells, SplashFitsKeepingItsProportions) {
  const window::Bitmap* splash = res::LoadBitmap(res::kIdbSplash);
  ASSERT_NE(splash, nullptr);
  struct Case {
    int cols, rows, wantCols, wantRows;
  } cases[] = {
      {100, 30, 80, 30},  // height bound: 60 pixels high -> 80 wide
      {80, 24, 64, 24},
      {40, 100, 40, 15},       // width bound: 40 wide -> 30 pixels high
      {1000, 1000, 640, 240},  // never grown
  };
  for (const auto& c : cases) {
    const auto p = terminal::ToHalfBlocks(*splash, c.cols, c.rows);
    EXPECT_EQ(p.cols, c.wantCols) << c.cols << "x" << c.rows;
    EXPECT_EQ(p.rows, c.wantRows) << c.cols << "x" << c.rows;
    EXPECT_EQ(p.cells.size(), static_cast<size_t>(p.cols) * p.rows);
  }
  EXPECT_EQ(terminal::ToHalfBlocks(*splash, 0, 10).cells.size(), 0u);
  EXPECT_EQ(terminal::ToHalfBlocks(window::Bitmap{}, 10, 10).cells.size(), 0u);
}

}  // namespace

}  // namespace platform_test
