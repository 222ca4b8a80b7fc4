#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/Sleep.h"
#include "platform/os/Thread.h"
#include "platform/os/TickClock.h"
#include "platform/os/WallClock.h"
#include "platform/window/WindowSystem.h"

namespace platform_test {

namespace {

using namespace std::chrono_literals;

TEST(TickClock, WindowTimeRunsOnAcrossTheThirtyTwoBitWrap) {
  platform::FakeTickClock clock(0xFFFFFF00u);
  window::WindowSystem system(&clock);
  const int64_t start = system.NowMs();
  clock.Advance(0x80);
  EXPECT_EQ(system.NowMs() - start, 0x80);
  clock.Advance(0x180);  // past the wrap: the tick reads 0x100
  ASSERT_EQ(clock.NowMs(), 0x100u);
  EXPECT_EQ(system.NowMs() - start, 0x200) << "the count went back with the tick";
}

TEST(TickClock, SystemClockNeverRunsBackwardsOnAnyThread) {
  platform::SystemTickClock ticks;
  std::atomic<int> backwards{0};
  auto read = [&] {
    uint32_t last = ticks.NowMs();
    for (int i = 0; i < 20000; ++i) {
      const uint32_t now = ticks.NowMs();
      // Unsigned difference: a step back shows as a huge one.
      if (now - last > 0x7FFFFFFFu) ++backwards;
      last = now;
    }
  };
  platform::Thread a, b;
  ASSERT_TRUE(a.Start(read));
  ASSERT_TRUE(b.Start(read));
  ASSERT_TRUE(a.Join(10s));
  ASSERT_TRUE(b.Join(10s));
  EXPECT_EQ(backwards.load(), 0);
}

TEST(SystemClocks, MoveForwardInMilliseconds) {
  platform::SystemTickClock ticks;
  // The outer reference readings enclose the clocks' own, so whatever the
  // scheduler does, the clocks cannot have seen more time than they did.
  const auto s0 = std::chrono::steady_clock::now();
  const uint32_t t0 = ticks.NowMs();
  const uint64_t p0 = platform::ProcessMillis();
  const auto sleepStart = std::chrono::steady_clock::now();
  platform::SleepMs(50);
  const auto sleepEnd = std::chrono::steady_clock::now();
  const uint32_t tickDelta = ticks.NowMs() - t0;
  const uint64_t processDelta = platform::ProcessMillis() - p0;
  const auto s1 = std::chrono::steady_clock::now();
  const auto enclosing = std::chrono::duration_cast<std::chrono::milliseconds>(s1 - s0);
  const auto slept = sleepEnd - sleepStart;

  EXPECT_GE(slept, 50ms);  // a real sleep, not cut short
  // Each clock saw at least the pause (less a millisecond of truncation)
  // and no more than the time that actually passed around it.
  EXPECT_GE(tickDelta, 49u);
  EXPECT_LE(tickDelta, static_cast<uint32_t>(enclosing.count()) + 1u);
  EXPECT_GE(processDelta, 49u);
  EXPECT_LE(processDelta, static_cast<uint64_t>(enclosing.count()) + 1u);
}

#ifndef _WIN32
// std::clock is processor time on POSIX (on Windows it is wall time).
TEST(Sleep, GivesUpTheProcessorInsteadOfSpinning) {
  const std::clock_t cpu0 = std::clock();
  platform::SleepMs(200);
  const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuMs, 100.0);  // a spin would burn the whole 200 ms
}
#endif

// Sets (or, given null, removes) the time zone variable and re-reads it.
void SetZone(const char* value) {
#ifdef _WIN32
  _putenv_s("TZ", value != nullptr ? value : "");  // an empty value removes it
  _tzset();
#else
  if (value != nullptr) {
    setenv("TZ", value, 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
#endif
}

// Local time is checked in a fixed zone so the expected fields are known.
class LocalTimeInZone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    SetZone("UTC0");
  }
  void TearDown() override { SetZone(saved_ ? saved_->c_str() : nullptr); }

 private:
  std::optional<std::string> saved_;
};

TEST_F(LocalTimeInZone, BreaksDownKnownMoments) {
  struct Case {
    int64_t seconds;
    platform::LocalTime expected;
  };
  const Case cases[] = {
      {0, {1970, 1, 1, 0, 0, 0, 0, 4}},
      {951782400, {2000, 2, 29, 0, 0, 0, 0, 2}},       // leap day
      {1718454896, {2024, 6, 15, 12, 34, 56, 0, 6}},   // a Saturday
      {4102444799, {2099, 12, 31, 23, 59, 59, 0, 4}},  // past 2038
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ToLocalTime(c.seconds), c.expected) << c.seconds;
  }
}

TEST_F(LocalTimeInZone, NowAgreesWithTheWallClock) {
  platform::SystemWallClock clock;
  const int64_t before = clock.NowSeconds();
  const platform::LocalTime now = clock.NowLocal();
  const int64_t after = clock.NowSeconds();
  platform::LocalTime low = platform::ToLocalTime(before);
  platform::LocalTime high = platform::ToLocalTime(after);
  EXPECT_GE(now.milliseconds, 0);
  EXPECT_LE(now.milliseconds, 999);
  platform::LocalTime truncated = now;
  truncated.milliseconds = 0;
  EXPECT_TRUE(truncated == low || truncated == high);
}

TEST(WallClock, SystemStampIsSecondsSince1970) {
  platform::SystemWallClock clock;
  using std::chrono::system_clock;
  const int64_t before =
      std::chrono::duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
  const int64_t stamp = clock.NowSeconds();
  const int64_t after =
      std::chrono::duration_cast<std::chrono::seconds>(system_clock::now().time_since_epoch()).count();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
}

}  // namespace

}  // namespace platform_test
