// The watcher thread over the real clock, with short limits: passes through
// the hook keep it quiet, their end makes it call the hang action once, and
// a disarmed watch calls nothing.
#include "app/PassWatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/os/ManualResetEvent.h"

namespace app_test {
using namespace app;
namespace {

using namespace std::chrono_literals;

struct Recorder {
  std::atomic<int> pings{0};
  std::atomic<int> hangs{0};
  std::atomic<uint64_t> silentMs{0};
  platform::ManualResetEvent hung;

  PassWatcher::Actions Actions() {
    return {[this] { ++pings; },
            [this](uint64_t silent) {
              silentMs = silent;
              ++hangs;
              hung.Set();
            }};
  }
};

// Runs passes through `hook` every 20 ms for `length`.
void Passes(const std::function<void()>& hook, std::chrono::milliseconds length) {
  const auto end = std::chrono::steady_clock::now() + length;
  while (std::chrono::steady_clock::now() < end) {
    hook();
    std::this_thread::sleep_for(20ms);
  }
}

TEST(PassWatcher, PassesKeepItQuietAndTheirEndIsAHangReportedOnce) {
  Recorder rec;
  PassWatcher watcher({300, 50}, rec.Actions());
  ASSERT_TRUE(watcher.Start());
  const std::function<void()> hook = watcher.PassHook();
  watcher.Arm();
  Passes(hook, 800ms);
  EXPECT_EQ(rec.hangs.load(), 0);
  const int pingsWhilePassing = rec.pings.load();
  EXPECT_GE(pingsWhilePassing, 2);

  const auto stuck = std::chrono::steady_clock::now();
  ASSERT_TRUE(rec.hung.Wait(10s));
  EXPECT_GE(std::chrono::steady_clock::now() - stuck, 250ms);  // not before the limit (less the last pass's age)
  EXPECT_GE(rec.silentMs.load(), 300u);
  // At most the ping owed for the last pass came after the passes ended.
  EXPECT_LE(rec.pings.load(), pingsWhilePassing + 1);
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(rec.hangs.load(), 1);
}

TEST(PassWatcher, DisarmedItCallsNothingWhateverTheSilence) {
  Recorder rec;
  PassWatcher watcher({100, 50}, rec.Actions());
  ASSERT_TRUE(watcher.Start());
  const std::function<void()> hook = watcher.PassHook();
  watcher.Arm();
  watcher.Disarm();
  hook();
  EXPECT_FALSE(rec.hung.Wait(600ms));
  EXPECT_EQ(rec.pings.load(), 0);
}

}  // namespace
}  // namespace app_test
