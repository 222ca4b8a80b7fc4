#include "res/Fixed.h"

#include <array>

namespace res::fixed {
namespace {

// Turns per microradian in Q48: 2^48 / (2 pi 10^6), rounded.
constexpr int64_t kTurnsPerMicroradianQ48 = 44798134;
// sin(pi/2 u) = u (c1 + u^2 (c3 + u^2 (c5 + u^2 (c7 + u^2 c9)))) on [0, 1],
// the Taylor coefficients (-1)^k (pi/2)^n / n! in Q30; the first term left
// out, (pi/2)^11 / 11!, is below 4e-6.
constexpr int64_t kC1 = 1686629713;
constexpr int64_t kC3 = -693598668;
constexpr int64_t kC5 = 85569306;
constexpr int64_t kC7 = -5026995;
constexpr int64_t kC9 = 172272;
constexpr int kQ = 30;
constexpr int64_t kQuarterOne = int64_t{1} << kQ;

// sin(pi/2 u) for u in [0, 1] as Q30, in Q30.
int64_t QuarterSine(int64_t u) {
  const int64_t u2 = (u * u) >> kQ;
  int64_t t = kC9;
  for (int64_t c : std::array{kC7, kC5, kC3, kC1}) t = c + ((t * u2) >> kQ);
  return (t * u) >> kQ;
}

}  // namespace

int64_t Sqrt(int64_t v) {
  if (v <= 0) return 0;
  // Digit by digit, two bits of v per bit of the root.
  uint64_t rest = static_cast<uint64_t>(v);
  uint64_t root = 0;
  uint64_t bit = uint64_t{1} << 62;
  while (bit > rest) bit >>= 2;
  while (bit != 0) {
    if (rest >= root + bit) {
      rest -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return static_cast<int64_t>(root);
}

int64_t Sin(int64_t microradians) {
  // The angle's place in the turn, in Q48; whole turns wrap away.
  const uint64_t phase = static_cast<uint64_t>(microradians) * static_cast<uint64_t>(kTurnsPerMicroradianQ48);
  const int quadrant = static_cast<int>((phase >> 46) & 3);
  int64_t u = static_cast<int64_t>((phase >> 16) & (kQuarterOne - 1));
  if (quadrant & 1) u = kQuarterOne - u;  // the falling half of each half turn
  const int64_t s = (QuarterSine(u) + (int64_t{1} << (kQ - 17))) >> (kQ - 16);
  return quadrant & 2 ? -s : s;
}

}  // namespace res::fixed
