#include "res/AppIcon.h"

#include <cstdint>

#include "res/Fixed.h"
#include "res/Raster.h"

namespace res {
namespace {

constexpr int kSize = 48;
// Positions and lengths below are in tenths of a pixel.
constexpr int kC = kSize * raster::kSub / 2;  // centre of the badge and of the eye

constexpr window::Rgb kBadgeTop{44, 96, 84};
constexpr window::Rgb kBadgeBottom{14, 38, 34};
constexpr window::Rgb kBadgeRim{8, 18, 16};
constexpr window::Rgb kLid{6, 6, 6};
constexpr window::Rgb kSclera{206, 214, 128};
constexpr window::Rgb kIrisInner{255, 196, 48};
constexpr window::Rgb kIrisOuter{196, 84, 12};
constexpr window::Rgb kIrisRim{90, 30, 6};
constexpr window::Rgb kPupil{0, 0, 0};
constexpr window::Rgb kGlint{255, 255, 240};

constexpr int64_t kBadgeR = 235;
constexpr int64_t kBadgeRimWidth = 16;
// The eye is the lens where two discs overlap: half width 18, half height 10.
constexpr int64_t kLensR = 212;
constexpr int64_t kLensOffset = 112;
constexpr int64_t kLidWidth = 15;
constexpr int64_t kIrisR = 90;
constexpr int64_t kIrisRimWidth = 9;
constexpr int64_t kPupilHalfW = 22;
constexpr int64_t kPupilHalfH = 80;
constexpr int kGlintX = kC - 40, kGlintY = kC - 45, kGlintR = 16;

int64_t Sq(int64_t v) { return v * v; }

bool InLens(int x, int y, int64_t grow) {
  const int64_t r = Sq(kLensR + grow);
  return raster::DistSq(x, y, kC, kC - kLensOffset) <= r && raster::DistSq(x, y, kC, kC + kLensOffset) <= r;
}

window::Rgb EyePixel(int x, int y) {
  const int64_t dx = int64_t{x} * raster::kSub + raster::kSub / 2 - kC;
  const int64_t dy = int64_t{y} * raster::kSub + raster::kSub / 2 - kC;
  // Inside the ellipse dx^2 / w^2 + dy^2 / h^2 <= 1, multiplied out.
  if (Sq(dx) * Sq(kPupilHalfH) + Sq(dy) * Sq(kPupilHalfW) <= Sq(kPupilHalfW) * Sq(kPupilHalfH)) return kPupil;
  const int64_t dsq = Sq(dx) + Sq(dy);
  if (dsq <= Sq(kIrisR - kIrisRimWidth)) {
    // The distance in 1/16 tenths, for a smooth shade across the iris.
    return raster::Mix(kIrisInner, kIrisOuter, fixed::Sqrt(dsq * 256), kIrisR * 16);
  }
  if (dsq <= Sq(kIrisR)) return kIrisRim;
  return kSclera;
}

}  // namespace

window::Icon DrawAppIcon() {
  window::Icon icon;
  icon.image = raster::MakeBitmap(kSize, kSize, {0, 0, 0});
  icon.opaque.assign(static_cast<size_t>(kSize) * kSize, false);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int64_t dsq = raster::DistSq(x, y, kC, kC);
      if (dsq > Sq(kBadgeR)) continue;
      window::Rgb c;
      if (InLens(x, y, 0))
        c = EyePixel(x, y);
      else if (InLens(x, y, kLidWidth))
        c = kLid;
      else if (dsq > Sq(kBadgeR - kBadgeRimWidth))
        c = kBadgeRim;
      else
        c = raster::Mix(kBadgeTop, kBadgeBottom, y, kSize);
      raster::Put(icon.image, x, y, c);
      icon.opaque[static_cast<size_t>(y) * kSize + x] = true;
    }
  }
  raster::FillDisc(icon.image, kGlintX, kGlintY, kGlintR, kGlint);
  return icon;
}

}  // namespace res
