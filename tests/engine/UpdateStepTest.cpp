/*
 * Checks one guarded update step and the paced pass loop against a fake engine and a fake step
 * host. StepRig wires the fake engine, a touch counter and the host together, and marks the thread
 * as recorded in the shared block, as the starter would. Each test then adjusts results, hooks or
 * shared state before calling Step. Together the tests pin down four things. The step must not
 * reach the engine at all in some states. A running session costs exactly one frame. A failed
 * frame is recorded once, with its error text bounded by the buffer. Stranding from another thread
 * during a frame leaves both engine and window untouched afterwards.
 */
#include "engine/UpdateStep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "engine/UpdateThread.h"
#include "platform/os/ManualResetEvent.h"
#include "platform/os/TickClock.h"
#include "tests/engine/FakeEngine.h"
#include "tests/engine/FakeStepHost.h"

namespace engine_test {

namespace {

using engine_test::Op;

// One update pass over a fake engine and a fake window, with the thread
// recorded as its starter does.
struct StepRig {
  // With haveEngine false the host gets a null engine, and failed makes the host start out already
  // failed. Recording the thread matters: without it the step does nothing at all, as the "thread
  // not recorded" case below shows.
  explicit StepRig(bool haveEngine = true, bool failed = false)
      : host(haveEngine ? &engine : nullptr, touches, failed) {
    shared.SetThreadRecorded(true);
  }
  void Step() { engine::RunGuardedUpdateStep(shared, host); }

  engine_test::FakeEngine engine;
  // The fake host increments this on its window reads. A frame whose owner strands it should add
  // only the reads made before the frame ran.
  std::atomic<int> touches{0};
  engine_test::FakeStepHost host;
  engine::UpdateShared shared;
};

// Each case blocks the step for a different reason. In none of them may the step call the engine,
// change the failed flag or add a line.
TEST(UpdateStep, DoesNothingWithoutEngineAfterFailureBeforeTheThreadIsRecordedOrOnceStranded) {
  struct Case {
    const char* name;
    bool haveEngine, failed, recorded, givenUp;
  } cases[] = {
      {"no engine", false, false, true, false},
      {"already failed", true, true, true, false},
      {"thread not recorded", true, false, false, false},
      {"thread stranded", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepRig rig(c.haveEngine, c.failed);
    // Overrides the recording done in the rig's constructor, so the "thread not recorded" case
    // really runs unrecorded.
    rig.shared.SetThreadRecorded(c.recorded);
    if (c.givenUp) {
      // With no owner work in progress, a zero wait is enough for Strand to report success.
      ASSERT_TRUE(rig.shared.Strand(std::chrono::milliseconds(0)));
    }
    rig.Step();
    EXPECT_TRUE(rig.engine.Calls().empty());
    EXPECT_EQ(rig.host.Failed(), c.failed);
    EXPECT_TRUE(rig.host.Lines().empty());
  }
}

// With no result set, the fake's frame counts as success. The step then makes a single RunFrame
// call with argument 0 and fetches no error.
TEST(UpdateStep, RunningSessionRunsOneFrameAndRecordsNothing) {
  StepRig rig;
  rig.Step();
  EXPECT_EQ(rig.engine.Ops(), std::vector<Op>{Op::kRunFrame});
  EXPECT_EQ(rig.engine.Last(Op::kRunFrame).a, 0);
  EXPECT_FALSE(rig.host.Failed());
  EXPECT_TRUE(rig.host.Lines().empty());
}

// The hook runs inside RunFrame and probes from other threads. The shared lock must be held by the
// stepping thread, yet Strand must still succeed at once, which shows the frame is not run inside
// the owner gate.
TEST(UpdateStep, FrameRunsWithTheLockHeldButOutsideTheGate) {
  StepRig rig;
  bool lockFreeForOthers = true;
  bool ownerCouldGiveUp = false;
  rig.engine.SetHook(Op::kRunFrame, [&](engine_test::FakeEngine&) {
    // Asked from another thread, as the window thread would.
    lockFreeForOthers = std::async(std::launch::async, [&] {
                          const bool entered = rig.shared.Lock().TryEnter();
                          if (entered) rig.shared.Lock().Leave();
                          return entered;
                        }).get();
    ownerCouldGiveUp =
        std::async(std::launch::async, [&] { return rig.shared.Strand(std::chrono::milliseconds(0)); }).get();
  });
  rig.Step();
  EXPECT_FALSE(lockFreeForOthers);
  EXPECT_TRUE(ownerCouldGiveUp) << "a stuck frame would keep the owner from giving up";
}

// A zero frame result marks failure. The step then fetches the last error offering size 255, posts
// it as one line and marks the host failed. The second Step returns before the engine, so the call
// count stays at two and the lines at one.
TEST(UpdateStep, FailedSessionRecordsTheEngineErrorOnce) {
  StepRig rig;
  rig.engine.SetResult(Op::kRunFrame, 0);
  rig.engine.SetLastError("Host connection lost");

  rig.Step();
  EXPECT_TRUE(rig.host.Failed());
  EXPECT_EQ(rig.host.Lines(), std::vector<std::string>{"Host connection lost"});
  EXPECT_EQ(rig.engine.Ops(), (std::vector<Op>{Op::kRunFrame, Op::kFetchLastError}));
  EXPECT_EQ(rig.engine.Last(Op::kFetchLastError).a, 255);

  rig.Step();
  EXPECT_EQ(rig.engine.Calls().size(), 2u);
  EXPECT_EQ(rig.host.Lines().size(), 1u);
}

// The owner strands the thread while the frame is still running, so the step must drop the failed
// result: no FetchLastError, no line, and only the two window reads made before the frame.
TEST(UpdateStep, FrameThatFailsAfterTheThreadWasStrandedReachesNeitherEngineNorWindow) {
  StepRig rig;
  rig.engine.SetResult(Op::kRunFrame, 0);
  rig.engine.SetHook(Op::kRunFrame, [&](engine_test::FakeEngine&) {
    std::async(std::launch::async, [&] { return rig.shared.Strand(std::chrono::milliseconds(0)); }).get();
  });
  const int touchesBefore = rig.touches.load();
  rig.Step();
  EXPECT_EQ(rig.engine.Ops(), std::vector<Op>{Op::kRunFrame});
  EXPECT_TRUE(rig.host.Lines().empty());
  EXPECT_EQ(rig.touches.load(), touchesBefore + 2);  // the reads before the frame only
}

// The step offers 255 as the size, but the engine may write more or leave out the terminator. The
// text kept is cut at the first NUL or at 255 bytes. For example, a 256-byte run of 'y' yields 255
// of them, and "lost", NUL, "stale" yields "lost".
TEST(UpdateStep, ErrorTextIsCutAtTheBufferEvenWhenTheEngineForgetsTheNul) {
  struct Case {
    const char* name;
    std::string written;  // bytes the engine puts in the buffer, as they are
    std::string expected;
  } cases[] = {
      {"what it was offered, no NUL", std::string(255, 'x'), std::string(255, 'x')},
      {"the whole buffer, no NUL", std::string(256, 'y'), std::string(255, 'y')},
      {"NUL inside", std::string("lost\0stale", 10), "lost"},
      {"empty text", std::string(1, '\0'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepRig rig;
    rig.engine.SetResult(Op::kRunFrame, 0);
    rig.engine.SetErrorBytes(c.written);
    rig.Step();
    EXPECT_EQ(rig.host.Lines(), std::vector<std::string>{c.expected});
  }
}

// Frames return 1, 1 and then 0, and each frame advances the fake clock by 30. After the third
// frame fails, the remaining seven of the ten passes still run but reach neither RunFrame nor
// FetchLastError again.
TEST(UpdateStep, PacedPassesNeverCallTheEngineAfterAFailure) {
  StepRig rig;
  rig.engine.QueueResults(Op::kRunFrame, {1, 1, 0});
  platform::FakeTickClock clock;
  rig.engine.SetHook(Op::kRunFrame, [&](engine_test::FakeEngine&) { clock.Advance(30); });
  int passes = 0;
  rig.host.onPass = [&] {
    // The tenth pass sets the stop event, which is what lets RunUpdatePasses return here.
    if (++passes == 10) rig.shared.StopEvent().Set();
  };
  engine::RunUpdatePasses(rig.shared, rig.host, clock,
                          [&](platform::ManualResetEvent&, uint32_t ms) { clock.Advance(ms); });
  EXPECT_EQ(passes, 10);
  EXPECT_EQ(rig.engine.Count(Op::kRunFrame), 3);
  EXPECT_EQ(rig.engine.Count(Op::kFetchLastError), 1);
  EXPECT_EQ(rig.host.Lines().size(), 1u);
  EXPECT_TRUE(rig.host.Failed());
}

}  // namespace

}  // namespace engine_test
