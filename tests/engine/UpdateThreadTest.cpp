#include "engine/UpdateThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/ManualResetEvent.h"
#include "tests/engine/FakeEngine.h"

namespace {

using namespace std::chrono_literals;
using fake::Op;

// Generous bound for things that happen "soon" on a loaded machine.
constexpr auto kSoon = 20s;

// The window's side of a pass; counts every touch in a counter that lives
// outside it, so a test can destroy the host and still check it.
class Host final : public engine::UpdateStepHost {
 public:
  Host(ServerEngine* engine, std::atomic<int>& touches) : engine_(engine), touches_(touches) {}
  ServerEngine* StepEngine() override {
    ++touches_;
    return engine_;
  }
  bool StepFailed() override {
    ++touches_;
    return failed_;
  }
  void RecordStepFailure(std::string text) override {
    ++touches_;
    lines_.push_back(std::move(text));
    failed_ = true;
  }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  ServerEngine* engine_;
  std::atomic<int>& touches_;
  bool failed_ = false;
  std::vector<std::string> lines_;
};

class CountingHandler final : public ServerAppHandler {
 public:
  explicit CountingHandler(std::atomic<int>& texts) : texts_(texts) {}
  int32_t NotifyConsoleText(const char*) override {
    ++texts_;
    return 0;
  }

 private:
  std::atomic<int>& texts_;
};

template <typename Pred>
bool Eventually(Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + kSoon;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(UpdateThread, StopEndsARunningThreadAndResetsTheEvent) {
  fake::FakeEngine engine;
  std::atomic<int> touches{0};
  Host host(&engine, touches);
  auto shared = std::make_shared<engine::UpdateShared>();
  engine::UpdateThread thread;

  EXPECT_EQ(thread.Stop(), engine::UpdateThread::StopResult::kNotRunning);
  ASSERT_TRUE(thread.StartPasses(shared, host));
  EXPECT_TRUE(shared->ThreadRecorded());
  std::string error;
  EXPECT_FALSE(thread.StartPasses(shared, host, &error));
  EXPECT_FALSE(error.empty());

  ASSERT_TRUE(Eventually([&] { return engine.Count(Op::RunFrame) >= 1; }));
  EXPECT_EQ(thread.Stop(), engine::UpdateThread::StopResult::kEnded);
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_FALSE(shared->StopEvent().IsSet());
  EXPECT_FALSE(shared->ThreadRecorded());
  EXPECT_FALSE(shared->IsAbandoned());
  EXPECT_EQ(engine.Count(Op::FetchLastError), 0);

  // The same block serves a new start.
  const int frames = engine.Count(Op::RunFrame);
  ASSERT_TRUE(thread.StartPasses(shared, host));
  ASSERT_TRUE(Eventually([&] { return engine.Count(Op::RunFrame) > frames; }));
  EXPECT_EQ(thread.Stop(), engine::UpdateThread::StopResult::kEnded);
}

TEST(UpdateThread, FailedFrameIsRecordedOnceThroughTheHost) {
  fake::FakeEngine engine;
  engine.SetResult(Op::RunFrame, 0);
  engine.SetLastError("Session ended");
  std::atomic<int> touches{0};
  Host host(&engine, touches);
  auto shared = std::make_shared<engine::UpdateShared>();
  engine::UpdateThread thread;
  ASSERT_TRUE(thread.StartPasses(shared, host));
  ASSERT_TRUE(Eventually([&] { return engine.Count(Op::FetchLastError) == 1; }));
  // Let a few more passes go by; they must not reach the engine again.
  const int seen = touches.load();
  ASSERT_TRUE(Eventually([&] { return touches.load() >= seen + 4; }));
  EXPECT_EQ(thread.Stop(), engine::UpdateThread::StopResult::kEnded);
  EXPECT_EQ(engine.Count(Op::RunFrame), 1);
  EXPECT_EQ(host.Lines(), std::vector<std::string>{"Session ended"});
}

TEST(UpdateThread, StuckThreadIsAbandonedAndNeverTouchesTheWindowAgain) {
  fake::FakeEngine engine;
  platform::ManualResetEvent inFrame;
  platform::ManualResetEvent release;
  // The frame blocks until the end of the test, then reports a console line
  // and a failure, as an engine waking up late would.
  engine.SetHook(Op::RunFrame, [&](fake::FakeEngine& e) {
    inFrame.Set();
    release.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon * 3));
    if (e.Handler() != nullptr) e.Handler()->NotifyConsoleText("late line");
  });
  engine.SetResult(Op::RunFrame, 0);

  std::atomic<int> touches{0};
  std::atomic<int> texts{0};
  auto host = std::make_unique<Host>(&engine, touches);
  auto handler = std::make_unique<CountingHandler>(texts);
  auto shared = std::make_shared<engine::UpdateShared>(handler.get());
  ASSERT_EQ(engine.AttachHandler(&shared->Handler()), 0);
  std::weak_ptr<engine::UpdateShared> watch = shared;

  auto thread = std::make_unique<engine::UpdateThread>();
  ASSERT_TRUE(thread->StartPasses(shared, *host));
  ASSERT_TRUE(inFrame.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));

  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(thread->Stop(50ms), engine::UpdateThread::StopResult::kAbandoned);
  EXPECT_LT(std::chrono::steady_clock::now() - before, kSoon);
  EXPECT_FALSE(thread->IsRunning());
  EXPECT_TRUE(shared->IsAbandoned());
  EXPECT_TRUE(shared->StopEvent().IsSet());

  // The window goes away entirely while the engine is still stuck.
  const int touchesAtStop = touches.load();
  thread.reset();
  shared.reset();
  host.reset();
  handler.reset();

  release.Set();
  ASSERT_TRUE(Eventually([&] { return watch.expired(); })) << "the abandoned thread never ended";
  EXPECT_EQ(touches.load(), touchesAtStop);
  EXPECT_EQ(texts.load(), 0);
  EXPECT_EQ(engine.Count(Op::RunFrame), 1);
  EXPECT_EQ(engine.Count(Op::FetchLastError), 0);
}

TEST(UpdateShared, HandlerForwardsUntilTheGateIsClosed) {
  std::atomic<int> texts{0};
  CountingHandler target(texts);
  engine::UpdateShared shared(&target);
  ServerAppHandler& handler = shared.Handler();

  EXPECT_EQ(handler.NotifyConsoleText("one"), 0);
  EXPECT_EQ(texts.load(), 1);
  EXPECT_EQ(handler.NotifyRawData(1, 2, 3, 0x12345), 0);

  bool ran = false;
  EXPECT_TRUE(shared.WithOwner([&] { ran = true; }));
  EXPECT_TRUE(ran);

  shared.Abandon();
  EXPECT_EQ(handler.NotifyConsoleText("two"), 0);
  EXPECT_EQ(texts.load(), 1);
  ran = false;
  EXPECT_FALSE(shared.WithOwner([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST(UpdateShared, AbandonWaitsForTheOwnerWorkInProgress) {
  engine::UpdateShared shared;
  platform::ManualResetEvent inside;
  platform::ManualResetEvent release;
  std::atomic<bool> finished{false};
  std::atomic<bool> abandonSawFinished{false};

  std::thread worker([&] {
    shared.WithOwner([&] {
      inside.Set();
      release.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon));
      finished = true;
    });
  });
  ASSERT_TRUE(inside.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));
  std::thread owner([&] {
    shared.Abandon();
    abandonSawFinished = finished.load();
  });
  std::this_thread::sleep_for(20ms);  // give a wrong Abandon the chance to return early
  release.Set();
  worker.join();
  owner.join();
  EXPECT_TRUE(abandonSawFinished.load());
  EXPECT_TRUE(shared.IsAbandoned());
}

}  // namespace
