// The icons: nine 16 x 16 state dots for the two lists and the application
// icon. All are drawn once, on first use, and kept for the life of the process.

#include <cstdint>
#include <map>

#include "res/AppIcon.h"
#include "res/ControlIds.h"
#include "res/Raster.h"
#include "res/Resources.h"

namespace res {
namespace {

constexpr int kStateIconSize = 16;
// Centre and radii in tenths of a pixel.
constexpr int kDotCentre = kStateIconSize * raster::kSub / 2;
constexpr int kSmallDotR = 36;
// Ringed dots: a black ring around a larger coloured dot.
constexpr int kRingOuterR = 70;
constexpr int kRingInnerR = 54;
constexpr int kGlintOffset = 20;
constexpr int kGlintR = 8;

constexpr window::Rgb kBlack{0, 0, 0};
constexpr window::Rgb kWhite{255, 255, 255};
constexpr window::Rgb kRed{224, 28, 28};
constexpr window::Rgb kBlue{36, 72, 228};
constexpr window::Rgb kGreen{28, 180, 44};
constexpr window::Rgb kCyan{24, 204, 220};

window::Icon DrawDot(window::Rgb colour, bool ringed) {
  window::Icon icon;
  icon.image = raster::MakeBitmap(kStateIconSize, kStateIconSize, kBlack);
  icon.opaque.assign(static_cast<size_t>(kStateIconSize) * kStateIconSize, false);
  const int64_t outer = ringed ? kRingOuterR : kSmallDotR;
  for (int y = 0; y < kStateIconSize; ++y) {
    for (int x = 0; x < kStateIconSize; ++x) {
      const int64_t dsq = raster::DistSq(x, y, kDotCentre, kDotCentre);
      if (dsq > outer * outer) continue;
      const bool inRing = ringed && dsq > int64_t{kRingInnerR} * kRingInnerR;
      raster::Put(icon.image, x, y, inRing ? kBlack : colour);
      icon.opaque[static_cast<size_t>(y) * kStateIconSize + x] = true;
    }
  }
  // A glint up and to the left gives the larger dots some depth; the small
  // ones stay flat so they read at a glance.
  if (ringed)
    raster::FillDisc(icon.image, kDotCentre - kGlintOffset, kDotCentre - kGlintOffset, kGlintR,
                     raster::Mix(colour, kWhite, 6, 10));
  return icon;
}

std::map<int, window::Icon> DrawAllIcons() {
  std::map<int, window::Icon> icons;
  icons.emplace(kIdiApp, DrawAppIcon());
  icons.emplace(kIdiLevel, DrawDot(kBlack, false));
  icons.emplace(kIdiRed, DrawDot(kRed, false));
  icons.emplace(kIdiBlue, DrawDot(kBlue, false));
  icons.emplace(kIdiGreen, DrawDot(kGreen, false));
  icons.emplace(kIdiCyan, DrawDot(kCyan, false));
  icons.emplace(kIdiRedRinged, DrawDot(kRed, true));
  icons.emplace(kIdiBlueRinged, DrawDot(kBlue, true));
  icons.emplace(kIdiGreenRinged, DrawDot(kGreen, true));
  icons.emplace(kIdiCyanRinged, DrawDot(kCyan, true));
  return icons;
}

}  // namespace

const window::Icon* LoadIcon(int id) {
  static const std::map<int, window::Icon> icons = DrawAllIcons();
  const auto it = icons.find(id);
  return it == icons.end() ? nullptr : &it->second;
}

}  // namespace res
