// The hang watch's decisions over a scripted clock: arming, passes, pings
// and the hang, each step of a case checked in order.
#include "app/HangWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app_test {
using namespace app;
namespace {

// One scripted action. kArm reads only now and kDisarm reads nothing. kCheck feeds now and
// lastPass to Check and compares ping, hung and, when set, waitMs with the verdict.
struct Step {
  enum Kind { kArm, kDisarm, kCheck } kind;
  uint64_t now = 0;
  std::optional<uint64_t> lastPass;  // kCheck
  bool ping = false;                 // expected, kCheck
  bool hung = false;
  uint64_t waitMs = 0;  // expected, kCheck; 0: not checked
};

Step Arm(uint64_t now) { return {Step::kArm, now, std::nullopt, false, false, 0}; }
Step Disarm() { return {Step::kDisarm, 0, std::nullopt, false, false, 0}; }
// waitMs defaults to 0, so most checks leave the wait unchecked.
Step Check(uint64_t now, std::optional<uint64_t> lastPass, bool ping, bool hung, uint64_t waitMs = 0) {
  return {Step::kCheck, now, lastPass, ping, hung, waitMs};
}

struct Case {
  const char* name;
  HangWatchSettings settings;
  std::vector<Step> steps;
};

TEST(HangWatch, DecidesPingsAndHangsFromTheLastPass) {
  const std::optional<uint64_t> none;
  // As the case names show, the first setting is the hang limit in ms and the second the ping
  // interval. Trace of the second case: armed at 5000 with no pass, at 6500 the silence is 1500,
  // so the wait is 2000 - 1500 = 500. At 6999 the wait is 1, and at 7000 the silence equals the
  // limit, so it is hung. In the pause case the check at 3'601'000 comes far later than the 1000
  // asked, so the silence restarts there and hangs 3000 later, at 3'604'000.
  const Case cases[] = {
      {"disarmed: never hung, no ping, wakes once a second",
       {2000, 1000},
       {Check(0, none, false, false, 1000), Check(99'000, 10, false, false, 1000)}},
      {"armed without any pass: hung at the limit after arming, not before",
       {2000, 0},
       {Arm(5000), Check(5000, none, false, false, 1000), Check(6500, none, false, false, 500),
        Check(6999, none, false, false, 1), Check(7000, none, false, true)}},
      {"passes keep it alive; the limit counts from the last pass",
       {2000, 0},
       {Arm(0), Check(1900, 1800, false, false, 1000), Check(3700, 1800, false, false, 100),
        Check(3800, 1800, false, true)}},
      {"a pass stamped after the clock was read counts as now",
       {2000, 0},
       {Arm(0), Check(1000, 1005, false, false, 1000)}},
      {"limit 0: never hung, however long the silence", {0, 0}, {Arm(0), Check(86'400'000, none, false, false, 1000)}},
      {"disarming ends the judging; arming again starts afresh",
       {2000, 0},
       {Arm(0), Disarm(), Check(10'000, none, false, false, 1000), Arm(10'000), Check(11'000, none, false, false),
        Check(12'000, none, false, true)}},
      {"pings only for passes after arming, then at most once per interval",
       {0, 1000},
       {Check(100, 90, false, false), Arm(200), Check(250, 150, false, false),  // a pass before READY
        Check(400, 320, true, false, 1000), Check(900, 880, false, false, 500), Check(1400, 1300, true, false, 1000)}},
      {"no new pass, no ping: a stuck engine's pings stop",
       {0, 1000},
       {Arm(0), Check(200, 120, true, false), Check(1300, 120, false, false), Check(5000, 120, false, false)}},
      {"a stuck engine stops pinging and is hung at the limit",
       {3000, 500},
       {Arm(0), Check(500, 480, true, false, 500), Check(1000, 480, false, false, 500),
        Check(3479, 480, false, false, 1), Check(3480, 480, false, true)}},
      {"disarmed at the stop: the passes of the stop ping no more",
       {0, 1000},
       {Arm(0), Check(1000, 990, true, false), Disarm(), Check(2500, 2400, false, false)}},
      {"a check far later than asked is a pause of the whole process: the silence starts again",
       {3000, 0},
       {Arm(0), Check(1000, 900, false, false, 1000),
        Check(3'601'000, 900, false, false, 1000),  // suspended for an hour
        Check(3'602'000, 900, false, false, 1000), Check(3'604'000, 900, false, true)}},
      {"a check late by less than the pause bound is no pause: a hang is still found",
       {3000, 0},
       {Arm(0), Check(1000, 900, false, false, 1000), Check(3900, 900, false, true)}},
      {"after a pause only a pass that came back after it pings",
       {0, 1000},
       {Arm(0), Check(1000, 900, true, false), Check(60'000, 59'000, false, false),
        Check(61'000, 60'500, true, false)}},
  };
  // Each case gets a fresh watch. The nested SCOPED_TRACE names the case and step of any failed
  // expectation.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HangWatch watch(c.settings);
    int index = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE("step " + std::to_string(index++));
      if (step.kind == Step::kArm) {
        watch.Arm(step.now);
      } else if (step.kind == Step::kDisarm) {
        watch.Disarm();
      } else {
        const HangWatch::Verdict v = watch.Check(step.now, step.lastPass);
        EXPECT_EQ(v.ping, step.ping);
        EXPECT_EQ(v.hung, step.hung);
        // Whatever a step expects, every verdict's wait lies between 1 ms and kHangWatchMaxWaitMs,
        // so a wait of zero is never returned.
        EXPECT_GE(v.waitMs, 1u);
        EXPECT_LE(v.waitMs, kHangWatchMaxWaitMs);
        if (step.waitMs != 0) {
          EXPECT_EQ(v.waitMs, step.waitMs);
        }
      }
    }
  }
}

TEST(HangWatch, SilenceIsMeasuredFromTheLaterOfArmingAndTheLastPass) {
  HangWatch watch({60'000, 0});
  watch.Arm(1000);
  // Armed at 1000, a pass at 400 predates arming, so the silence counts from arming: 5000 - 1000 =
  // 4000. A pass at 3000 is later than arming, so the silence is 5000 - 3000 = 2000.
  EXPECT_EQ(watch.Check(5000, 400).silentMs, 4000u);
  EXPECT_EQ(watch.Check(5000, 3000).silentMs, 2000u);
  // Checked about once a second, as the watcher does, up to the limit.
  for (uint64_t now = 6000; now < 61'000; now += 1000) EXPECT_FALSE(watch.Check(now, std::nullopt).hung);
  // With no pass given, the silence counts from arming at 1000, so at 61'000 it is exactly the
  // 60'000 limit. The next line shows that reaching the limit is enough to be hung.
  EXPECT_EQ(watch.Check(61'000, std::nullopt).silentMs, 60'000u);
  EXPECT_TRUE(watch.Check(61'000, std::nullopt).hung);
}

}  // namespace
}  // namespace app_test
