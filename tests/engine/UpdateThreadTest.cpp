#include "engine/UpdateThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/ManualResetEvent.h"
#include "platform/os/Thread.h"
#include "tests/engine/FakeEngine.h"
#include "tests/engine/FakeStepHost.h"

namespace engine_test {

namespace {

using namespace std::chrono_literals;
using engine_test::Op;

// Generous bound for things that happen "soon" on a loaded machine.
constexpr auto kSoon = 20s;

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
  engine_test::FakeEngine engine;
  std::atomic<int> touches{0};
  engine_test::FakeStepHost host(&engine, touches);
  auto shared = std::make_shared<engine::UpdateShared>();
  engine::UpdateThread thread;

  EXPECT_EQ(thread.Stop(), engine::UpdateThread::StopResult::kNotRunning);
  ASSERT_TRUE(thread.StartPasses(shared, host));
  EXPECT_TRUE(shared->ThreadRecorded());
  std::string error;
  EXPECT_FALSE(thread.StartPasses(shared, host, &error));
  EXPECT_FALSE(error.empty());

  ASSERT_TRUE(Eventually([&] { return engine.Count(Op::kRunFrame) >= 1; }));
  EXPECT_EQ(thread.Stop(), engine::UpdateThread::StopResult::kEnded);
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_FALSE(shared->StopEvent().IsSet());
  EXPECT_FALSE(shared->ThreadRecorded());
  EXPECT_FALSE(shared->IsStranded());
  EXPECT_EQ(engine.Count(Op::kFetchLastError), 0);

  // The same block serves a new start.
  const int frames = engine.Count(Op::kRunFrame);
  ASSERT_TRUE(thread.StartPasses(shared, host));
  ASSERT_TRUE(Eventually([&] { return engine.Count(Op::kRunFrame) > frames; }));
  EXPECT_EQ(thread.Stop(), engine::UpdateThread::StopResult::kEnded);
}

TEST(UpdateThread, FailedFrameIsRecordedOnceThroughTheHost) {
  engine_test::FakeEngine engine;
  engine.SetResult(Op::kRunFrame, 0);
  engine.SetLastError("Session ended");
  std::atomic<int> touches{0};
  engine_test::FakeStepHost host(&engine, touches);
  auto shared = std::make_shared<engine::UpdateShared>();
  engine::UpdateThread thread;
  ASSERT_TRUE(thread.StartPasses(shared, host));
  ASSERT_TRUE(Eventually([&] { return engine.Count(Op::kFetchLastError) == 1; }));
  // Let a few more passes go by; they must not reach the engine again.
  const int seen = touches.load();
  ASSERT_TRUE(Eventually([&] { return touches.load() >= seen + 4; }));
  EXPECT_EQ(thread.Stop(), engine::UpdateThread::StopResult::kEnded);
  EXPECT_EQ(engine.Count(Op::kRunFrame), 1);
  EXPECT_EQ(host.Lines(), std::vector<std::string>{"Session ended"});
}

TEST(UpdateThread, StuckThreadIsStrandedAndNeverTouchesTheWindowAgain) {
  engine_test::FakeEngine engine;
  platform::ManualResetEvent inFrame;
  platform::ManualResetEvent release;
  // The frame blocks until the end of the test, then reports a console line
  // and a failure, as an engine waking up late would.
  engine.SetHook(Op::kRunFrame, [&](engine_test::FakeEngine& e) {
    inFrame.Set();
    release.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon * 3));
    if (e.Handler() != nullptr) e.Handler()->NotifyConsoleText("late line");
  });
  engine.SetResult(Op::kRunFrame, 0);

  std::atomic<int> touches{0};
  std::atomic<int> texts{0};
  auto host = std::make_unique<engine_test::FakeStepHost>(&engine, touches);
  auto handler = std::make_unique<CountingHandler>(texts);
  auto shared = std::make_shared<engine::UpdateShared>(handler.get());
  ASSERT_EQ(engine.AttachHandler(&shared->Handler()), 0);
  std::weak_ptr<engine::UpdateShared> watch = shared;

  auto thread = std::make_unique<engine::UpdateThread>();
  ASSERT_TRUE(thread->StartPasses(shared, *host));
  ASSERT_TRUE(inFrame.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));

  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(thread->Stop(50ms), engine::UpdateThread::StopResult::kStranded);
  EXPECT_LT(std::chrono::steady_clock::now() - before, kSoon);
  EXPECT_FALSE(thread->IsRunning());
  EXPECT_TRUE(shared->IsStranded());
  EXPECT_TRUE(shared->StopEvent().IsSet());

  // The window goes away entirely while the engine is still stuck.
  const int touchesAtStop = touches.load();
  thread.reset();
  shared.reset();
  host.reset();
  handler.reset();

  release.Set();
  ASSERT_TRUE(Eventually([&] { return watch.expired(); })) << "the stranded thread never ended";
  EXPECT_EQ(touches.load(), touchesAtStop);
  EXPECT_EQ(texts.load(), 0);
  EXPECT_EQ(engine.Count(Op::kRunFrame), 1);
  EXPECT_EQ(engine.Count(Op::kFetchLastError), 0);
}

// The pass hook tells a stuck engine from a working one: it is told after
// every frame that came back and not once while a frame is stuck, and it
// outlives the starter's own references through the thread.
TEST(UpdateThread, PassDoneIsToldOnlyForPassesThatCameBack) {
  engine_test::FakeEngine engine;
  platform::ManualResetEvent inStuckFrame;
  platform::ManualResetEvent release;
  std::atomic<int> frames{0};
  engine.SetHook(Op::kRunFrame, [&](engine_test::FakeEngine&) {
    if (++frames == 4) {
      inStuckFrame.Set();
      release.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon));
    }
  });
  engine.SetResult(Op::kRunFrame, 1);
  std::atomic<int> touches{0};
  engine_test::FakeStepHost host(&engine, touches);
  // Passes, not frames: the first pass may come back without a frame when it
  // starts before the thread is recorded, and it counts as come back.
  std::atomic<int> passes{0};
  host.onPass = [&] { ++passes; };
  auto shared = std::make_shared<engine::UpdateShared>();
  auto done = std::make_shared<std::atomic<int>>(0);
  engine::UpdateThread thread;
  ASSERT_TRUE(thread.StartPasses(shared, host, nullptr, [done] { ++*done; }));
  ASSERT_TRUE(inStuckFrame.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));
  // Three periods at least: a pass or a stray hook call would show by now.
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(done->load(), passes.load() - 1) << "the pass stuck in its frame is not told";
  EXPECT_GE(done->load(), 3);
  EXPECT_GT(done.use_count(), 1) << "the thread holds its own reference to the hook's state";

  release.Set();
  ASSERT_TRUE(Eventually([&] { return done->load() >= 4; }));
  EXPECT_EQ(thread.Stop(), engine::UpdateThread::StopResult::kEnded);
  EXPECT_EQ(done->load(), passes.load());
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

  EXPECT_TRUE(shared.Strand(0ms));
  EXPECT_EQ(handler.NotifyConsoleText("two"), 0);
  EXPECT_EQ(texts.load(), 1);
  ran = false;
  EXPECT_FALSE(shared.WithOwner([&] { ran = true; }));
  EXPECT_FALSE(ran);
}

TEST(UpdateShared, StrandWaitsBoundedForOwnerWorkInProgress) {
  engine::UpdateShared shared;
  platform::ManualResetEvent inside;
  platform::ManualResetEvent release;
  std::atomic<bool> finished{false};

  std::thread worker([&] {
    shared.WithOwner([&] {
      inside.Set();
      release.Wait(platform::kWaitForever);
      finished = true;
    });
  });
  ASSERT_TRUE(inside.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));
  // The work is still going on, so the gate cannot report it done.
  EXPECT_FALSE(shared.Strand(0ms));
  EXPECT_FALSE(shared.Strand(10ms));
  EXPECT_TRUE(shared.IsStranded());
  EXPECT_FALSE(shared.WithOwner([] {})) << "the gate must close at once, not after the work";

  release.Set();
  EXPECT_TRUE(shared.Strand(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));
  EXPECT_TRUE(finished.load());
  worker.join();
}

// A window whose console callback kicks a client through the engine the
// shared block forwards to (as the auto-kick does), and touches itself both
// before and after the kick.
class KickingWindow final : public ServerAppHandler {
 public:
  explicit KickingWindow(std::atomic<int>& touches) : touches_(touches) {}
  void CallEngineThrough(ServerEngine* engine) { engine_ = engine; }
  int32_t NotifyConsoleText(const char*) override {
    ++touches_;
    engine_->DropClient(7);
    ++touches_;
    return 0;
  }

 private:
  ServerEngine* engine_ = nullptr;
  std::atomic<int>& touches_;
};

TEST(UpdateShared, EngineCallFromOwnerWorkDoesNotHoldUpStrandAndNeverReturnsIntoIt) {
  engine_test::FakeEngine engine;
  platform::ManualResetEvent inDrop;
  platform::ManualResetEvent release;
  engine.SetHook(Op::kDropClient, [&](engine_test::FakeEngine&) {
    inDrop.Set();
    release.Wait(platform::kWaitForever);
  });
  std::atomic<int> touches{0};
  auto window = std::make_unique<KickingWindow>(touches);
  auto parked = std::make_shared<platform::ManualResetEvent>();
  auto shared = std::make_shared<engine::UpdateShared>(window.get(), [parked] { parked->Set(); });
  shared->SetEngine(&engine);
  window->CallEngineThrough(&shared->Engine());

  platform::Thread worker;
  ASSERT_TRUE(worker.Start([shared] { shared->Handler().NotifyConsoleText("player info"); }));
  ASSERT_TRUE(inDrop.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));
  EXPECT_TRUE(shared->Strand(0ms)) << "the owner must not wait for an engine call";
  EXPECT_EQ(touches.load(), 1);

  // The window goes; the engine comes back late.
  worker.Abandon();
  window.reset();
  release.Set();
  ASSERT_TRUE(parked->Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));
  EXPECT_EQ(touches.load(), 1);
  EXPECT_EQ(engine.Count(Op::kDropClient), 1);
}

TEST(UpdateThread, StopEndsInTimeWhileACallbackIsStuckInTheEngine) {
  engine_test::FakeEngine engine;
  platform::ManualResetEvent inDrop;
  platform::ManualResetEvent release;
  engine.SetHook(Op::kRunFrame, [](engine_test::FakeEngine& e) {
    if (e.Handler() != nullptr) e.Handler()->NotifyConsoleText("player info");
  });
  engine.SetHook(Op::kDropClient, [&](engine_test::FakeEngine&) {
    inDrop.Set();
    release.Wait(platform::kWaitForever);
  });

  std::atomic<int> touches{0};
  std::atomic<int> windowTouches{0};
  auto window = std::make_unique<KickingWindow>(windowTouches);
  auto parked = std::make_shared<platform::ManualResetEvent>();
  auto shared = std::make_shared<engine::UpdateShared>(window.get(), [parked] { parked->Set(); });
  shared->SetEngine(&engine);
  window->CallEngineThrough(&shared->Engine());
  ASSERT_EQ(shared->Engine().AttachHandler(&shared->Handler()), 0);
  auto host = std::make_unique<engine_test::FakeStepHost>(&shared->Engine(), touches);

  auto thread = std::make_unique<engine::UpdateThread>();
  ASSERT_TRUE(thread->StartPasses(shared, *host));
  ASSERT_TRUE(inDrop.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));

  // Stopped from a thread of its own, so a stop that hangs fails the test
  // instead of hanging it.
  platform::ManualResetEvent stopped;
  engine::UpdateThread::StopResult result = engine::UpdateThread::StopResult::kNotRunning;
  std::thread stopper([&] {
    result = thread->Stop(50ms);
    stopped.Set();
  });
  const bool stopEnded = stopped.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon));
  if (!stopEnded) release.Set();  // let a hanging stop unwind
  stopper.join();
  ASSERT_TRUE(stopEnded) << "the stop waited for the stuck callback";
  EXPECT_EQ(result, engine::UpdateThread::StopResult::kStranded);
  EXPECT_TRUE(shared->IsStranded());

  const int touchesAtStop = touches.load();
  const int windowTouchesAtStop = windowTouches.load();
  thread.reset();
  shared.reset();
  host.reset();
  window.reset();
  release.Set();
  ASSERT_TRUE(parked->Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)));
  EXPECT_EQ(touches.load(), touchesAtStop);
  EXPECT_EQ(windowTouches.load(), windowTouchesAtStop);
  EXPECT_EQ(engine.Count(Op::kFetchLastError), 0);
}

}  // namespace

}  // namespace engine_test
