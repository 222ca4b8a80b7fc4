#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "res/Fixed.h"

namespace res_test {

namespace {

using res::fixed::kOne;

TEST(Fixed, SqrtIsTheFloorOfTheRoot) {
  struct Case {
    int64_t v, root;
  };
  const Case cases[] = {{-5, 0},
                        {0, 0},
                        {1, 1},
                        {2, 1},
                        {3, 1},
                        {4, 2},
                        {15, 3},
                        {16, 4},
                        {17, 4},
                        {int64_t{1} << 32, int64_t{1} << 16},
                        {(int64_t{1} << 32) - 1, 65535},
                        {INT64_MAX, 3037000499}};
  for (const Case& c : cases) EXPECT_EQ(res::fixed::Sqrt(c.v), c.root) << c.v;
  // Around every square: k*k gives k, one less gives k - 1.
  for (int64_t k = 1; k < 3037000499; k = k * 3 + 1) {
    EXPECT_EQ(res::fixed::Sqrt(k * k), k) << k;
    EXPECT_EQ(res::fixed::Sqrt(k * k - 1), k - 1) << k;
    EXPECT_EQ(res::fixed::Sqrt(k * k + 2 * k), k) << k;  // just below (k + 1)^2
  }
}

// Within 2 / kOne of the true sine over many turns either way, and exact
// where the sine is 0 or 1 at the angles the pictures can reach.
TEST(Fixed, SineFollowsTheTrueSine) {
  int worst = 0;
  for (int64_t a = -50000000; a <= 50000000; a += 12347) {
    const double want = std::sin(static_cast<double>(a) / 1e6) * kOne;
    const int off = static_cast<int>(std::lround(std::abs(res::fixed::Sin(a) - want)));
    worst = std::max(worst, off);
    ASSERT_LE(off, 2) << a << " microradians";
  }
  EXPECT_LE(worst, 2);
  for (int64_t far : {int64_t{2000000000}, int64_t{-2100000000}})
    EXPECT_NEAR(res::fixed::Sin(far), std::sin(static_cast<double>(far) / 1e6) * kOne, 2) << far;
  EXPECT_EQ(res::fixed::Sin(0), 0);
  EXPECT_EQ(res::fixed::Sin(1570796), kOne);  // pi/2
  EXPECT_EQ(res::fixed::Sin(-1570796), -kOne);
  EXPECT_EQ(res::fixed::Sin(3141593), 0);  // pi
  // Odd: sin(-a) = -sin(a), to the last unit.
  for (int64_t a : {1000, 523599, 2000000, 4000000, 9000001})
    EXPECT_NEAR(res::fixed::Sin(-a), -res::fixed::Sin(a), 1) << a;
}

TEST(Fixed, DivRoundRoundsHalvesAwayFromZero) {
  struct Case {
    int64_t a, b, want;
  };
  const Case cases[] = {{7, 2, 4}, {-7, 2, -4}, {5, 3, 2}, {4, 3, 1}, {-5, 3, -2}, {-4, 3, -1}, {0, 9, 0}, {9, 9, 1}};
  for (const Case& c : cases) EXPECT_EQ(res::fixed::DivRound(c.a, c.b), c.want) << c.a << "/" << c.b;
}

}  // namespace

}  // namespace res_test
