/*
 * Tests update pacing on a 32-bit millisecond tick clock with a 120 ms period. NextWait gives the
 * rest of a period after a pass. NextPeriodStart picks where the next period begins once the wait
 * is over. RunUpdateLoop alternates passes and waits until the stop event is set. PacingRig drives
 * that loop on a FakeTickClock with scripted pass lengths and wait overruns, and records each pass
 * start and each requested wait.
 */
#include "engine/UpdatePacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/os/ManualResetEvent.h"
#include "platform/os/TickClock.h"

namespace engine_test {

namespace {

TEST(NextWait, RestOfThePeriodOnlyWhenTheClockStayedWithinIt) {
  // t0 and t1 are the pass start and end. From 0xFFFFFF00 the period end, 0xFFFFFF78, stays below
  // the top, so a 30 ms pass leaves 90. From 0xFFFFFFF0 the end would pass 2^32, so the wait is 0.
  struct Case {
    const char* name;
    uint32_t t0, t1, wait;
  } cases[] = {
      {"30 ms pass", 1000, 1030, 90},
      {"1 ms pass", 1000, 1001, 119},
      {"119 ms pass", 1000, 1119, 1},
      {"exactly a period", 1000, 1120, 0},
      {"200 ms pass", 1000, 1200, 0},
      {"pass within one clock tick", 1000, 1000, 120},
      {"clock went back", 1000, 990, 0},
      {"near the top, end does not wrap", 0xFFFFFF00u, 0xFFFFFF1Eu, 90},
      {"end of period wraps", 0xFFFFFFF0u, 0xFFFFFFFAu, 0},
      {"clock wrapped during the pass", 0xFFFFFFF0u, 0x0000000Eu, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::NextWait(c.t0, c.t1), c.wait);
  }
}

TEST(NextPeriodStart, OverrunIsTakenOutOfTheNextPeriod) {
  // An overrun is not carried forward: 1030 + 90 = 1120 is kept even when the wait ended at 1135,
  // while an early end starts at t2. In the wrap case 0xFFFFFFF0 + 90 wraps to 0x4A, which 0x60 is
  // already past.
  struct Case {
    const char* name;
    uint32_t t1, wait, t2, start;
  } cases[] = {
      {"wait ended on time", 1030, 90, 1120, 1120},
      {"stop ended the wait early", 1030, 90, 1050, 1050},
      {"wait overran", 1030, 90, 1135, 1120},
      {"no wait", 1200, 0, 1201, 1201},
      {"overrun across the wrap", 0xFFFFFFF0u, 90, 0x00000060u, 0x0000004Au},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::NextPeriodStart(c.t1, c.wait, c.t2), c.start);
  }
}

// Drives RunUpdateLoop on a fake clock: each pass takes the next scripted
// duration, each wait lasts what was asked plus the next scripted overrun,
// and the loop is stopped after `passes` passes.
struct PacingRig {
  platform::FakeTickClock clock;
  platform::ManualResetEvent stop;
  std::vector<uint32_t> stepMs;
  std::vector<uint32_t> overrunMs;
  size_t passes = 4;

  std::vector<uint32_t> stepStarts;
  std::vector<uint32_t> waits;

  explicit PacingRig(uint32_t start = 0) : clock(start) {}

  void Run() {
    engine::RunUpdateLoop(
        clock, stop,
        [&] {
          stepStarts.push_back(clock.NowMs());
          // Pass lengths cycle through stepMs by pass index.
          clock.Advance(stepMs[(stepStarts.size() - 1) % stepMs.size()]);
          // The stop is set inside the last pass, so the loop ends after that many passes.
          if (stepStarts.size() == passes) stop.Set();
        },
        [&](platform::ManualResetEvent& event, uint32_t ms) {
          // The loop must wait on the stop event itself, so that setting it can end a wait.
          EXPECT_EQ(&event, &stop);
          const size_t n = waits.size();
          waits.push_back(ms);
          // Each wait moves the clock by the requested time plus that wait's overrun, cycled by
          // index; no overruns means exact waits.
          clock.Advance(ms + (overrunMs.empty() ? 0 : overrunMs[n % overrunMs.size()]));
        });
  }
};

TEST(RunUpdateLoop, PacesPassesOnThePeriod) {
  struct Case {
    const char* name;
    uint32_t start;
    std::vector<uint32_t> stepMs, overrunMs;
    size_t passes;
    std::vector<uint32_t> stepStarts, waits;
  } cases[] = {
      // The last pass saw the stop; no wait after it.
      {"short passes run once per period", 0, {30}, {}, 4, {0, 120, 240, 360}, {90, 90, 90, 90}},
      {"long passes are followed at once", 0, {200}, {}, 4, {0, 200, 400, 600}, {}},
      {"a pass of exactly a period is followed at once", 0, {120}, {}, 4, {0, 120, 240, 360}, {}},
      {"instant passes still run once per period", 0, {0}, {}, 4, {0, 120, 240, 360}, {120, 120, 120, 120}},
      // The first wake-up planned at 120 came at 130; the next period still ends at 240.
      {"an overrun shortens the next wait", 0, {30}, {10, 0}, 4, {0, 130, 240, 370}, {90, 80, 90, 80}},
      // The period whose end wraps gets no wait; pacing resumes after it.
      {"the period ending past the wrap",
       0xFFFFFF00u,
       {30},
       {},
       5,
       {0xFFFFFF00u, 0xFFFFFF78u, 0xFFFFFFF0u, 0x0Eu, 0x86u},
       {90, 90, 90, 90}},
      {"a pass across the wrap", 0xFFFFFFE0u, {30}, {}, 4, {0xFFFFFFE0u, 0xFFFFFFFEu, 0x1Cu, 0x94u}, {90, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PacingRig rig(c.start);
    rig.stepMs = c.stepMs;
    rig.overrunMs = c.overrunMs;
    rig.passes = c.passes;
    rig.Run();
    EXPECT_EQ(rig.stepStarts, c.stepStarts);
    EXPECT_EQ(rig.waits, c.waits);
  }
}

TEST(RunUpdateLoop, StopDuringAWaitEndsWithoutAnotherPass) {
  PacingRig rig;
  rig.stepMs = {30};
  rig.passes = 100;
  int steps = 0;
  engine::RunUpdateLoop(
      rig.clock, rig.stop,
      [&] {
        ++steps;
        rig.clock.Advance(30);
      },
      [&](platform::ManualResetEvent& stop, uint32_t ms) {
        // The stop is set halfway through the first wait, so the loop must check it after waking
        // and run no second pass.
        rig.clock.Advance(ms / 2);
        stop.Set();
      });
  EXPECT_EQ(steps, 1);
}

TEST(RunUpdateLoop, StopSetBeforehandRunsNoPass) {
  platform::FakeTickClock clock;
  // The event starts already set, and the stop must be seen before the first pass.
  platform::ManualResetEvent stop(true);
  int steps = 0;
  engine::RunUpdateLoop(
      clock, stop, [&] { ++steps; }, [](platform::ManualResetEvent&, uint32_t) {});
  EXPECT_EQ(steps, 0);
}

}  // namespace

}  // namespace engine_test
