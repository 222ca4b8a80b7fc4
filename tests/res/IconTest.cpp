/*
 * Checks the icons that res::LoadIcon draws: nine 16 x 16 state dots, their order in
 * kStateIconOrder, the 48 x 48 application icon, null for unknown ids and one shared copy across
 * threads. Colours are judged through Classify, which sorts a pixel into a coarse hue, so the
 * tests fix which colour each dot is without pinning exact RGB values. The kStateIcons table gives
 * each state icon's id, hue and whether it has a black ring; size, mask and ring are checked from
 * it, and each small dot is compared with its ringed partner by opaque area and centre colour.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "res/ControlIds.h"
#include "res/Resources.h"

namespace res_test {

namespace {

enum class Hue { kBlack, kRed, kBlue, kGreen, kCyan, kOther };

// Tests run in order and the first match wins; for example {40, 200, 200} fails black, red, blue
// (green is not below 130) and green (blue is not below 100), and is cyan.
Hue Classify(window::Rgb c) {
  const int r = c.r, g = c.g, b = c.b;
  if (r < 60 && g < 60 && b < 60) return Hue::kBlack;
  if (r > 150 && g < 100 && b < 100) return Hue::kRed;
  if (b > 150 && r < 100 && g < 130) return Hue::kBlue;
  if (g > 120 && r < 100 && b < 100) return Hue::kGreen;
  if (g > 150 && b > 150 && r < 100) return Hue::kCyan;
  return Hue::kOther;
}

struct StateIcon {
  int id;
  Hue hue;
  bool ringed;
};

// Resource numbers are not in colour order; each one's colour is fixed.
const std::vector<StateIcon> kStateIcons = {
    {133, Hue::kBlack, false}, {134, Hue::kBlue, false}, {135, Hue::kRed, false},
    {136, Hue::kGreen, false}, {137, Hue::kCyan, false}, {138, Hue::kRed, true},
    {139, Hue::kCyan, true},   {140, Hue::kBlue, true},  {141, Hue::kGreen, true},
};

// Counts opaque pixels; each bool adds 0 or 1.
int OpaqueCount(const window::Icon& icon) {
  int n = 0;
  for (bool o : icon.opaque) n += o;
  return n;
}

TEST(StateIcons, SizeMaskCentreColourAndRing) {
  for (const StateIcon& s : kStateIcons) {
    SCOPED_TRACE("icon " + std::to_string(s.id));
    const window::Icon* icon = res::LoadIcon(s.id);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->image.width, 16);
    ASSERT_EQ(icon->image.height, 16);
    ASSERT_EQ(icon->image.pixels.size(), 256u);
    ASSERT_EQ(icon->opaque.size(), 256u);

    // The four centre pixels must be drawn and in the icon's hue.
    for (auto [x, y] : {std::pair{7, 7}, {8, 8}, {7, 8}, {8, 7}}) {
      EXPECT_TRUE(icon->IsOpaque(x, y));
      EXPECT_EQ(Classify(icon->image.At(x, y)), s.hue) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}})
      EXPECT_FALSE(icon->IsOpaque(x, y)) << "corner " << x << "," << y;

    // Just inside the rim on all four sides: the black ring on the larger
    // dots, nothing at all around the small ones.
    for (auto [x, y] : {std::pair{8, 2}, {2, 8}, {13, 8}, {8, 13}}) {
      // Points two pixels in from each edge tell the two sizes apart.
      if (s.ringed) {
        EXPECT_TRUE(icon->IsOpaque(x, y)) << x << "," << y;
        EXPECT_EQ(Classify(icon->image.At(x, y)), Hue::kBlack) << x << "," << y;
      } else {
        EXPECT_FALSE(icon->IsOpaque(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(StateIcons, RingedDotsAreLargerAndShareTheirSmallDotsColour) {
  const std::vector<std::pair<int, int>> smallAndRinged = {{135, 138}, {134, 140}, {136, 141}, {137, 139}};
  for (auto [small, ringed] : smallAndRinged) {
    const window::Icon& s = *res::LoadIcon(small);
    const window::Icon& r = *res::LoadIcon(ringed);
    // The ringed dot covers more than twice the small dot's area, and the small dot covers more
    // than a 4 x 4 block.
    EXPECT_GT(OpaqueCount(r), OpaqueCount(s) * 2) << small << " vs " << ringed;
    EXPECT_GT(OpaqueCount(s), 16) << "the small dot is still a dot";
    // Partners share the exact centre colour, not just the same hue.
    EXPECT_EQ(r.image.At(8, 8), s.image.At(8, 8)) << small << " vs " << ringed;
  }
}

// Entry i of the lists' state image list holds state image i + 1.
TEST(StateIcons, ImageListOrder) {
  EXPECT_EQ(res::kStateIconOrder, (std::array<int, 9>{133, 135, 134, 136, 137, 138, 140, 141, 139}));
  // Centre colours of the icons in image-list order; only the first five (black, red, blue, green,
  // cyan) go into the set, since the ringed four repeat their partners' colours.
  std::vector<std::tuple<int, int, int>> bytes;
  for (int id : res::kStateIconOrder) {
    ASSERT_NE(res::LoadIcon(id), nullptr) << id;
    const window::Rgb c = res::LoadIcon(id)->image.At(8, 8);
    bytes.emplace_back(c.r, c.g, c.b);
  }
  // The four player colours differ from each other and from the level mark.
  EXPECT_EQ(std::set(bytes.begin(), bytes.begin() + 5).size(), 5u);
}

TEST(AppIcon, FortyEightSquareBadgeWithTransparentCorners) {
  const window::Icon* icon = res::LoadIcon(res::kIdiApp);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->image.width, 48);
  ASSERT_EQ(icon->image.height, 48);
  ASSERT_EQ(icon->image.pixels.size(), 48u * 48u);
  ASSERT_EQ(icon->opaque.size(), 48u * 48u);
  for (auto [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}}) EXPECT_FALSE(icon->IsOpaque(x, y));
  // Corners are transparent, while the centre and points two pixels in from each edge are drawn.
  for (auto [x, y] : {std::pair{24, 24}, {24, 2}, {2, 24}, {45, 24}, {24, 45}}) EXPECT_TRUE(icon->IsOpaque(x, y));
  std::set<std::tuple<int, int, int>> colours;
  for (const window::Rgb& c : icon->image.pixels) colours.emplace(c.r, c.g, c.b);
  // More than eight distinct colours, counting transparent pixels too.
  EXPECT_GT(colours.size(), 8u) << "a picture, not a filled square";
}

TEST(Icons, UnknownIdsGiveNothing) {
  // Ids beside the icon ranges, and those used by the dialogs (129) and the splash bitmap (142),
  // give null.
  for (int id : {0, -1, 127, 129, 132, 142, 143, 144, 1000}) EXPECT_EQ(res::LoadIcon(id), nullptr) << id;
}

// The icons are drawn once; callers on different threads get the same data.
TEST(Icons, BuiltOnceAndSharedAcrossThreads) {
  std::vector<const window::Icon*> seen(4, nullptr);
  std::vector<std::thread> threads;
  // Four threads load the same icon at once; each writes only its own slot, and all are joined
  // before any slot is read.
  for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = res::LoadIcon(138); });
  for (auto& t : threads) t.join();
  // Every thread got the same pointer that a later call returns.
  for (const window::Icon* p : seen) EXPECT_EQ(p, res::LoadIcon(138));
  EXPECT_NE(res::LoadIcon(138), nullptr);
}

}  // namespace

}  // namespace res_test
