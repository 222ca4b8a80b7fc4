#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "res/ControlIds.h"
#include "res/PixelFont.h"
#include "res/Raster.h"
#include "res/Resources.h"
#include "res/SplashArt.h"

namespace res {
namespace {

using raster::Mix;
using win::Rgb;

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
  if (y < kSkyMidY) return Mix(kSkyTop, kSkyMid, static_cast<double>(y) / kSkyMidY);
  return Mix(kSkyMid, kSkyHorizon, static_cast<double>(y - kSkyMidY) / (kHorizonY - kSkyMidY));
}

// The sky fills the whole picture, so the picture starts out as the sky.
win::Bitmap MakeSky() {
  win::Bitmap b;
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

void DrawStars(win::Bitmap& b) {
  Lcg rng{0x4b4f524du};
  for (int i = 0; i < 260; ++i) {
    const int x = static_cast<int>(rng.Next() % kW);
    const int y = static_cast<int>(rng.Next() % (kHorizonY - 40));
    const double bright = 0.35 + (rng.Next() % 65) / 100.0;
    const Rgb star = Mix(b.At(x, y), Rgb{255, 250, 235}, bright);
    raster::Put(b, x, y, star);
    if (rng.Next() % 9 == 0) {  // a few bigger ones
      raster::Put(b, x + 1, y, star);
      raster::Put(b, x, y + 1, star);
      raster::Put(b, x + 1, y + 1, star);
    }
  }
}

// A sphere lit from the upper left, with faint latitude bands.
void DrawPlanet(win::Bitmap& b, double cx, double cy, double r, Rgb dark, Rgb lit, Rgb glow) {
  const double glowR = r + 4.0;
  const int x0 = static_cast<int>(cx - glowR), x1 = static_cast<int>(cx + glowR) + 1;
  const int y0 = static_cast<int>(cy - glowR), y1 = static_cast<int>(cy + glowR) + 1;
  const double lx = -0.55, ly = -0.45, lz = 0.70;  // light direction, about unit length
  for (int y = std::max(y0, 0); y < std::min(y1, kH); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, kW); ++x) {
      const double dsq = raster::DistSq(x, y, cx, cy);
      if (dsq > glowR * glowR) continue;
      if (dsq > r * r) {
        const double t = (std::sqrt(dsq) - r) / (glowR - r);
        raster::Put(b, x, y, Mix(glow, b.At(x, y), t));
        continue;
      }
      const double nx = (x + 0.5 - cx) / r, ny = (y + 0.5 - cy) / r;
      const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
      const double light = std::max(0.0, nx * lx + ny * ly + nz * lz);
      const double band = 0.08 * std::sin(ny * 23.0 + nx * 3.0);
      raster::Put(b, x, y, Mix(dark, lit, light + band));
    }
  }
}

// Ridge line heights: sums of sines give a jagged, alien skyline.
int FarRidge(int x) {
  return kHorizonY - 40 + static_cast<int>(16 * std::sin(x * 0.021) + 9 * std::sin(x * 0.057 + 1.3) +
                                           4 * std::sin(x * 0.13));
}

int NearRidge(int x) {
  double h = kHorizonY + 12 + 22 * std::sin(x * 0.013 + 0.7) + 10 * std::sin(x * 0.041 + 2.1) +
             4 * std::sin(x * 0.11);
  // Thin spires rising from the near ground.
  constexpr std::array<std::array<double, 3>, 5> kSpires = {{
      {58, 9, 70}, {176, 6, 38}, {402, 8, 56}, {515, 5, 30}, {598, 10, 82}}};
  for (const auto& s : kSpires) {
    const double d = std::abs(x - s[0]);
    if (d < s[1]) h = std::min(h, kHorizonY + 12 - s[2] * (1.0 - d / s[1]));
  }
  return static_cast<int>(h);
}

void DrawLand(win::Bitmap& b) {
  constexpr Rgb kFar{40, 20, 46};
  constexpr Rgb kNearTop{16, 10, 20};
  constexpr Rgb kNearBottom{3, 2, 5};
  // The near ground darkens downward by row; one colour per row keeps the
  // drawing cheap enough for start-up even in an unoptimised build.
  constexpr int kNearFrom = kHorizonY - 80;
  std::array<Rgb, kH> nearRow{};
  for (int y = 0; y < kH; ++y)
    nearRow[y] = Mix(kNearTop, kNearBottom, static_cast<double>(y - kNearFrom) / (kH - kNearFrom));
  Rgb* const px = b.pixels.data();
  for (int x = 0; x < kW; ++x) {
    const int near = std::clamp(NearRidge(x), 0, kH);
    const int far = std::clamp(FarRidge(x), 0, near);
    for (int y = far; y < near; ++y) px[y * kW + x] = kFar;
    for (int y = near; y < kH; ++y) px[y * kW + x] = nearRow[y];
  }
}

void DrawCentredText(win::Bitmap& b, int y, std::string_view text, int sx, int sy, Rgb colour,
                     int shadow) {
  const int x = (kW - pixfont::TextWidth(text, sx)) / 2;
  if (shadow > 0) pixfont::DrawText(b, x + shadow, y + shadow, text, sx, sy, kTitleShadow);
  pixfont::DrawText(b, x, y, text, sx, sy, colour);
}

}  // namespace

win::Bitmap DrawSplash() {
  win::Bitmap b = MakeSky();
  DrawStars(b);
  DrawPlanet(b, 540, 92, 68, Rgb{14, 30, 30}, Rgb{110, 196, 150}, Rgb{120, 210, 190});
  DrawPlanet(b, 92, 72, 18, Rgb{30, 24, 36}, Rgb{210, 200, 220}, Rgb{70, 60, 100});
  DrawLand(b);
  DrawCentredText(b, kTitleY, kSplashTitle, kTitleSx, kTitleSy, kTitle, kTitleSx / 2);
  DrawCentredText(b, kSubtitleY, kSplashSubtitle, kSubtitleSx, kSubtitleSy, kSubtitle, 1);
  return b;
}

const win::Bitmap* LoadBitmap(int id) {
  if (id != kIdbSplash) return nullptr;
  static const win::Bitmap splash = DrawSplash();
  return &splash;
}

}  // namespace res
