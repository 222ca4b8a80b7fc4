#include "engine/UpdateStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UpdatePacer.h"
#include "platform/os/ManualResetEvent.h"
#include "platform/os/TickClock.h"
#include "tests/engine/FakeEngine.h"

namespace {

using fake::Op;

TEST(UpdateStep, DoesNothingWithoutEngineAfterFailureOrBeforeTheThreadIsRecorded) {
  struct Case {
    const char* name;
    bool haveEngine, recorded, failed;
  } cases[] = {
      {"no engine", false, true, false},
      {"already failed", true, true, true},
      {"thread not recorded", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakeEngine engine;
    bool failed = c.failed;
    std::vector<std::string> lines;
    engine::UpdateStep(c.haveEngine ? &engine : nullptr, c.recorded, failed,
                       [&](std::string line) { lines.push_back(std::move(line)); });
    EXPECT_TRUE(engine.Calls().empty());
    EXPECT_EQ(failed, c.failed);
    EXPECT_TRUE(lines.empty());
  }
}

TEST(UpdateStep, RunningSessionRunsOneFrameAndQueuesNothing) {
  fake::FakeEngine engine;
  bool failed = false;
  std::vector<std::string> lines;
  engine::UpdateStep(&engine, true, failed, [&](std::string line) { lines.push_back(line); });
  EXPECT_EQ(engine.Ops(), std::vector<Op>{Op::RunFrame});
  EXPECT_EQ(engine.Last(Op::RunFrame).a, 0);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(lines.empty());
}

TEST(UpdateStep, FailedSessionQueuesTheEngineErrorOnce) {
  fake::FakeEngine engine;
  engine.SetResult(Op::RunFrame, 0);
  engine.SetLastError("Host connection lost");
  bool failed = false;
  std::vector<std::string> lines;
  auto queue = [&](std::string line) { lines.push_back(std::move(line)); };

  engine::UpdateStep(&engine, true, failed, queue);
  EXPECT_TRUE(failed);
  EXPECT_EQ(lines, std::vector<std::string>{"Host connection lost"});
  EXPECT_EQ(engine.Ops(), (std::vector<Op>{Op::RunFrame, Op::FetchLastError}));
  EXPECT_EQ(engine.Last(Op::FetchLastError).a, 255);

  engine::UpdateStep(&engine, true, failed, queue);
  EXPECT_EQ(engine.Calls().size(), 2u);
  EXPECT_EQ(lines.size(), 1u);
}

TEST(UpdateStep, ErrorTextIsBoundedEvenWhenTheEngineForgetsTheNul) {
  struct Case {
    const char* name;
    std::string error;
    bool unterminated;
    std::string expected;
  } cases[] = {
      {"long text cut by the engine", std::string(400, 'e'), false, std::string(254, 'e')},
      {"no terminator", "", true, std::string(255, 'x')},
      {"empty text", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakeEngine engine;
    engine.SetResult(Op::RunFrame, 0);
    engine.SetLastError(c.error);
    engine.SetErrorUnterminated(c.unterminated);
    EXPECT_EQ(engine::RunUpdateStep(&engine, true, false), std::optional<std::string>(c.expected));
  }
}

TEST(UpdateStep, PacedLoopNeverCallsTheEngineAfterAFailure) {
  fake::FakeEngine engine;
  engine.QueueResults(Op::RunFrame, {1, 1, 0});
  engine.SetResult(Op::RunFrame, 1);
  platform::FakeTickClock clock;
  platform::ManualResetEvent stop;
  bool failed = false;
  std::vector<std::string> lines;
  int passes = 0;
  engine::RunUpdateLoop(
      clock, stop,
      [&] {
        engine::UpdateStep(&engine, true, failed, [&](std::string l) { lines.push_back(l); });
        clock.Advance(30);
        if (++passes == 10) stop.Set();
      },
      [&](platform::ManualResetEvent&, uint32_t ms) { clock.Advance(ms); });
  EXPECT_EQ(passes, 10);
  EXPECT_EQ(engine.Count(Op::RunFrame), 3);
  EXPECT_EQ(engine.Count(Op::FetchLastError), 1);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(failed);
}

}  // namespace
