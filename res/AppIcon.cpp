#include "res/AppIcon.h"

#include <cmath>

#include "res/Raster.h"

namespace res {
namespace {

constexpr int kSize = 48;
constexpr double kC = kSize / 2.0;  // centre of the badge and of the eye

constexpr win::Rgb kBadgeTop{44, 96, 84};
constexpr win::Rgb kBadgeBottom{14, 38, 34};
constexpr win::Rgb kBadgeRim{8, 18, 16};
constexpr win::Rgb kLid{6, 6, 6};
constexpr win::Rgb kSclera{206, 214, 128};
constexpr win::Rgb kIrisInner{255, 196, 48};
constexpr win::Rgb kIrisOuter{196, 84, 12};
constexpr win::Rgb kIrisRim{90, 30, 6};
constexpr win::Rgb kPupil{0, 0, 0};
constexpr win::Rgb kGlint{255, 255, 240};

constexpr double kBadgeR = 23.5;
constexpr double kBadgeRimWidth = 1.6;
// The eye is the lens where two discs overlap: half width 18, half height 10.
constexpr double kLensR = 21.2;
constexpr double kLensOffset = 11.2;
constexpr double kLidWidth = 1.5;
constexpr double kIrisR = 9.0;
constexpr double kIrisRimWidth = 0.9;
constexpr double kPupilHalfW = 2.2;
constexpr double kPupilHalfH = 8.0;

bool InLens(int x, int y, double grow) {
  const double r = (kLensR + grow) * (kLensR + grow);
  return raster::DistSq(x, y, kC, kC - kLensOffset) <= r &&
         raster::DistSq(x, y, kC, kC + kLensOffset) <= r;
}

win::Rgb EyePixel(int x, int y) {
  const double dx = x + 0.5 - kC;
  const double dy = y + 0.5 - kC;
  if ((dx * dx) / (kPupilHalfW * kPupilHalfW) + (dy * dy) / (kPupilHalfH * kPupilHalfH) <= 1.0)
    return kPupil;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= kIrisR - kIrisRimWidth) return raster::Mix(kIrisInner, kIrisOuter, d / kIrisR);
  if (d <= kIrisR) return kIrisRim;
  return kSclera;
}

}  // namespace

win::Icon DrawAppIcon() {
  win::Icon icon;
  icon.image = raster::MakeBitmap(kSize, kSize, {0, 0, 0});
  icon.opaque.assign(static_cast<size_t>(kSize) * kSize, false);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dsq = raster::DistSq(x, y, kC, kC);
      if (dsq > kBadgeR * kBadgeR) continue;
      win::Rgb c;
      if (InLens(x, y, 0.0))
        c = EyePixel(x, y);
      else if (InLens(x, y, kLidWidth))
        c = kLid;
      else if (std::sqrt(dsq) > kBadgeR - kBadgeRimWidth)
        c = kBadgeRim;
      else
        c = raster::Mix(kBadgeTop, kBadgeBottom, static_cast<double>(y) / kSize);
      raster::Put(icon.image, x, y, c);
      icon.opaque[static_cast<size_t>(y) * kSize + x] = true;
    }
  }
  raster::FillDisc(icon.image, kC - 4.0, kC - 4.5, 1.6, kGlint);
  return icon;
}

}  // namespace res
