#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "res/ControlIds.h"
#include "res/Fixed.h"
#include "res/PixelFont.h"
#include "res/Raster.h"
#include "res/Resources.h"
#include "res/SplashArt.h"

namespace res {
namespace {

using fixed::kOne;
using raster::Mix;
using window::Rgb;

constexpr int kW = kSplashWidth;
constexpr int kH = kSplashHeight;

constexpr Rgb kSkyTop{4, 3, 18};
constexpr Rgb kSkyMid{30, 14, 52};
constexpr Rgb kSkyHorizon{104, 42, 74};
constexpr int kSkyMidY = 220;
constexpr int kHorizonY = 380;

// The title is sized for a coarse cell grid as well: each font pixel is at
// least one 8 x 10 cell of an 80 x 48 view, so no stroke falls between cells.
constexpr int kTitleSx = 10;
constexpr int kTitleSy = 12;
constexpr int kTitleY = 180;
constexpr Rgb kTitle{255, 214, 84};
constexpr Rgb kTitleShadow{0, 0, 0};
constexpr int kSubtitleSx = 3;
constexpr int kSubtitleSy = 4;
constexpr int kSubtitleY = 290;
constexpr Rgb kSubtitle{176, 226, 214};

Rgb SkyAt(int y) {
  if (y < kSkyMidY) return Mix(kSkyTop, kSkyMid, y, kSkyMidY);
  return Mix(kSkyMid, kSkyHorizon, y - kSkyMidY, kHorizonY - kSkyMidY);
}

// The sky fills the whole picture, so the picture starts out as the sky.
window::Bitmap MakeSky() {
  window::Bitmap b;
  b.width = kW;
  b.height = kH;
  b.pixels.reserve(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y) b.pixels.insert(b.pixels.end(), kW, SkyAt(y));
  return b;
}

// A fixed pseudo-random sequence keeps the star field the same on every run.
struct Lcg {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

void DrawStars(window::Bitmap& b) {
  Lcg rng{0x4b4f524du};
  for (int i = 0; i < 260; ++i) {
    const int x = static_cast<int>(rng.Next() % kW);
    const int y = static_cast<int>(rng.Next() % (kHorizonY - 40));
    const int brightPercent = 35 + static_cast<int>(rng.Next() % 65);
    const Rgb star = Mix(b.At(x, y), Rgb{255, 250, 235}, brightPercent, 100);
    raster::Put(b, x, y, star);
    if (rng.Next() % 9 == 0) {  // a few bigger ones
      raster::Put(b, x + 1, y, star);
      raster::Put(b, x, y + 1, star);
      raster::Put(b, x + 1, y + 1, star);
    }
  }
}

// A sphere lit from the upper left, with faint latitude bands. Centre and
// radius in whole pixels; the shading is Q16 (fixed::kOne is 1.0).
void DrawPlanet(window::Bitmap& b, int cx, int cy, int r, Rgb dark, Rgb lit, Rgb glow) {
  constexpr int kGlowWidth = 4;
  constexpr int64_t kSub = raster::kSub;
  const int glowR = r + kGlowWidth;
  const int64_t rSub = r * kSub, glowSub = glowR * kSub;
  // Light direction, about unit length, in hundredths.
  constexpr int64_t kLx = -55, kLy = -45, kLz = 70;
  for (int y = std::max(cy - glowR, 0); y < std::min(cy + glowR + 1, kH); ++y) {
    for (int x = std::max(cx - glowR, 0); x < std::min(cx + glowR + 1, kW); ++x) {
      const int64_t dsq = raster::DistSq(x, y, cx * kSub, cy * kSub);
      if (dsq > glowSub * glowSub) continue;
      if (dsq > rSub * rSub) {
        // The distance in 1/16 tenths, for a smooth fade over the glow.
        const int64_t d = fixed::Sqrt(dsq * 256);
        raster::Put(b, x, y, Mix(glow, b.At(x, y), d - rSub * 16, kGlowWidth * kSub * 16));
        continue;
      }
      // The surface normal: the pixel centre's offset over the radius.
      const int64_t nx = fixed::DivRound((x * kSub + kSub / 2 - cx * kSub) * kOne, rSub);
      const int64_t ny = fixed::DivRound((y * kSub + kSub / 2 - cy * kSub) * kOne, rSub);
      const int64_t nz = fixed::Sqrt(kOne * kOne - nx * nx - ny * ny);
      const int64_t light = std::max<int64_t>(0, (nx * kLx + ny * kLy + nz * kLz) / 100);
      // 0.08 sin(23 ny + 3 nx), the angle in microradians.
      const int64_t band = 8 * fixed::Sin((ny * 23 + nx * 3) * 1000000 / kOne) / 100;
      raster::Put(b, x, y, Mix(dark, lit, light + band, kOne));
    }
  }
}

// Ridge line heights: sums of sines give a jagged, alien skyline. Angles in
// microradians, heights in Q16 until the whole pixel is taken.
int FarRidge(int x) {
  const int64_t h = 16 * fixed::Sin(x * 21000) + 9 * fixed::Sin(x * 57000 + 1300000) + 4 * fixed::Sin(x * 130000);
  return kHorizonY - 40 + static_cast<int>(h / kOne);
}

int NearRidge(int x) {
  int64_t h = (kHorizonY + 12) * kOne + 22 * fixed::Sin(x * 13000 + 700000) + 10 * fixed::Sin(x * 41000 + 2100000) +
              4 * fixed::Sin(x * 110000);
  // Thin spires rising from the near ground: centre, half width, height.
  constexpr std::array<std::array<int, 3>, 5> kSpires = {
      {{58, 9, 70}, {176, 6, 38}, {402, 8, 56}, {515, 5, 30}, {598, 10, 82}}};
  for (const auto& [at, halfWidth, height] : kSpires) {
    const int d = std::abs(x - at);
    if (d < halfWidth) h = std::min(h, (kHorizonY + 12) * kOne - height * (halfWidth - d) * kOne / halfWidth);
  }
  return static_cast<int>(h / kOne);
}

void DrawLand(window::Bitmap& b) {
  constexpr Rgb kFar{40, 20, 46};
  constexpr Rgb kNearTop{16, 10, 20};
  constexpr Rgb kNearBottom{3, 2, 5};
  // The near ground darkens downward by row; one colour per row keeps the
  // drawing cheap enough for start-up even in an unoptimised build.
  constexpr int kNearFrom = kHorizonY - 80;
  std::array<Rgb, kH> nearRow{};
  for (int y = 0; y < kH; ++y) nearRow[y] = Mix(kNearTop, kNearBottom, y - kNearFrom, kH - kNearFrom);
  Rgb* const px = b.pixels.data();
  for (int x = 0; x < kW; ++x) {
    const int near = std::clamp(NearRidge(x), 0, kH);
    const int far = std::clamp(FarRidge(x), 0, near);
    for (int y = far; y < near; ++y) px[y * kW + x] = kFar;
    for (int y = near; y < kH; ++y) px[y * kW + x] = nearRow[y];
  }
}

void DrawCentredText(window::Bitmap& b, int y, std::string_view text, int sx, int sy, Rgb colour, int shadow) {
  const int x = (kW - pixfont::TextWidth(text, sx)) / 2;
  if (shadow > 0) pixfont::DrawText(b, x + shadow, y + shadow, text, sx, sy, kTitleShadow);
  pixfont::DrawText(b, x, y, text, sx, sy, colour);
}

}  // namespace

window::Bitmap DrawSplash() {
  window::Bitmap b = MakeSky();
  DrawStars(b);
  DrawPlanet(b, 540, 92, 68, Rgb{14, 30, 30}, Rgb{110, 196, 150}, Rgb{120, 210, 190});
  DrawPlanet(b, 92, 72, 18, Rgb{30, 24, 36}, Rgb{210, 200, 220}, Rgb{70, 60, 100});
  DrawLand(b);
  DrawCentredText(b, kTitleY, kSplashTitle, kTitleSx, kTitleSy, kTitle, kTitleSx / 2);
  DrawCentredText(b, kSubtitleY, kSplashSubtitle, kSubtitleSx, kSubtitleSy, kSubtitle, 1);
  return b;
}

const window::Bitmap* LoadBitmap(int id) {
  if (id != kIdbSplash) return nullptr;
  static const window::Bitmap splash = DrawSplash();
  return &splash;
}

}  // namespace res
