// Giving up an update thread stuck in the engine, with the program's own
// update thread (paced passes on the system clock): the stop ends in time,
// and the thread, when the engine lets it go, touches nothing of the window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "tests/ui/UiHarness.h"

namespace ui_test {

namespace {

using namespace std::chrono_literals;
using engine_test::Op;

constexpr auto kSoon = 30s;

// Sets its event when the thread that made it ends, after everything the
// thread function did.
struct ThreadEndSignal {
  std::shared_ptr<platform::ManualResetEvent> ended;
  ~ThreadEndSignal() {
    if (ended) ended->Set();
  }
};

// The harness's window, rebuilt on the program's update thread.
void UseProgramThread(ui_test::Harness& h, platform::WallClock* wall = nullptr) {
  engine::SessionDeps deps;
  deps.engineProvider = &h.provider;
  deps.wallClock = wall != nullptr ? wall : &h.wall;
  deps.files = &h.files;
  deps.resources.fileExists = [](const std::string&) { return false; };
  deps.resources.findCdDrive = [] { return '\0'; };
  deps.resources.customArchives = [] { return std::vector<std::string>{}; };
  deps.stopTimeout = 200ms;
  deps.onEnginePinned = [&h] { ++h.leaks; };
  ui::ServerDlgDeps view;
  view.files = &h.files;
  view.options = config::ParseCommandLine(std::vector<std::string>{"kormserv", "-config", "Test"});
  view.splash = false;
  h.dlg.reset();
  h.session = std::make_unique<engine::ServerSession>(std::move(deps));
  h.dlg = std::make_unique<ui::CServerDlg>(h.system, *h.session, std::move(view));
}

// Runs the window's stop on a thread of its own, so a stop that hangs fails
// the test instead of hanging it; `unblock` then lets the engine go.
::testing::AssertionResult StopEnds(ui::CServerDlg& dlg, const std::function<void()>& unblock) {
  platform::ManualResetEvent stopped;
  std::thread stopper([&] {
    dlg.StopServer();
    stopped.Set();
  });
  const bool ended = stopped.Wait(kSoon);
  if (!ended) unblock();
  stopper.join();
  if (!ended) return ::testing::AssertionFailure() << "the stop did not end";
  return ::testing::AssertionSuccess();
}

TEST(ServerGiveUp, FrameThatReturnsAfterTheWindowIsGoneTouchesNothingOfIt) {
  ui_test::Harness h;
  UseProgramThread(h);
  auto stick = std::make_shared<std::atomic<bool>>(false);
  auto inFrame = std::make_shared<platform::ManualResetEvent>();
  auto release = std::make_shared<platform::ManualResetEvent>();
  auto threadEnded = std::make_shared<platform::ManualResetEvent>();
  h.engine.SetHook(Op::kRunFrame, [=](engine_test::FakeEngine&) {
    if (!stick->load()) return;
    thread_local ThreadEndSignal signal;
    signal.ended = threadEnded;
    inFrame->Set();
    release->Wait(platform::kWaitForever);
  });
  ASSERT_TRUE(h.Start());
  stick->store(true);
  ASSERT_TRUE(inFrame->Wait(kSoon));

  ASSERT_TRUE(StopEnds(*h.dlg, [&] { release->Set(); }));
  EXPECT_EQ(h.leaks, 1);
  EXPECT_FALSE(h.session->UpdateThreadRunning());
  const int frames = h.engine.Count(Op::kRunFrame);

  // The window and its session go, then the engine lets the frame return:
  // the thread's last pass and its pacing must use nothing they owned.
  h.dlg.reset();
  h.session.reset();
  release->Set();
  ASSERT_TRUE(threadEnded->Wait(kSoon));
  EXPECT_EQ(h.engine.Count(Op::kRunFrame), frames) << "a pass after the stop";
}

TEST(ServerGiveUp, StopEndsWhileAnAutoKickIsStuckInTheEngine) {
  ui_test::Harness h({"kormserv", "-config", "Test"},
                     [](platform::MemoryFileSystem& files) { files.Put("IPBANLIST.txt", "10.0.0.7\r\n"); });
  UseProgramThread(h);
  auto join = std::make_shared<std::atomic<bool>>(false);
  auto inDrop = std::make_shared<platform::ManualResetEvent>();
  // Never set: the engine keeps the kick for good.
  auto release = std::make_shared<platform::ManualResetEvent>();
  // A banned client joins inside a frame, as the engine reports joins.
  h.engine.SetHook(Op::kRunFrame, [=](engine_test::FakeEngine& e) {
    if (!join->exchange(false)) return;
    e.Handler()->NotifyConsoleText(admin_test::ConnectLine("10.0.0.7:2000").c_str());
    e.Handler()->NotifyConsoleText(admin_test::NewClientLine("3").c_str());
    for (const std::string& m : {ui_test::ShellMsg(0, "3"), admin_test::Info(3, "Cheater")}) {
      e.Handler()->NotifyShellMessage(reinterpret_cast<const uint8_t*>(m.data()), static_cast<uint32_t>(m.size()));
    }
  });
  h.engine.SetHook(Op::kDropClient, [=](engine_test::FakeEngine&) {
    inDrop->Set();
    release->Wait(platform::kWaitForever);
  });
  ASSERT_TRUE(h.Start());
  join->store(true);
  ASSERT_TRUE(inDrop->Wait(kSoon));

  ASSERT_TRUE(StopEnds(*h.dlg, [&] { release->Set(); }));
  EXPECT_EQ(h.leaks, 1);
  EXPECT_FALSE(h.session->EngineHeld());
  EXPECT_EQ(h.engine.Last(Op::kDropClient).a, 3);
}

// A wall clock whose local time, once armed, is not answered until the
// test says so: window code stuck outside the engine (as on a hung disk).
class StuckLocalClock final : public platform::WallClock {
 public:
  int64_t NowSeconds() override { return 1'700'000'000; }
  platform::LocalTime NowLocal() override {
    if (armed.load()) {
      asked.Set();
      answer.Wait(platform::kWaitForever);
    }
    return platform::LocalTime{2024, 3, 9, 7, 5, 4};
  }
  std::atomic<bool> armed{false};
  platform::ManualResetEvent asked;
  platform::ManualResetEvent answer;
};

TEST(ServerGiveUp, ThreadStuckInTheWindowsOwnCodeKeepsWhatItMayTouch) {
  ui_test::Harness h;
  StuckLocalClock clock;
  UseProgramThread(h, &clock);
  auto join = std::make_shared<std::atomic<bool>>(false);
  auto threadEnded = std::make_shared<platform::ManualResetEvent>();
  // A client's new-client line asks for the local time inside the callback.
  h.engine.SetHook(Op::kRunFrame, [=](engine_test::FakeEngine& e) {
    if (!join->exchange(false)) return;
    thread_local ThreadEndSignal signal;
    signal.ended = threadEnded;
    e.Handler()->NotifyConsoleText(admin_test::ConnectLine("10.0.0.7:2000").c_str());
    e.Handler()->NotifyConsoleText(admin_test::NewClientLine("3").c_str());
  });
  ASSERT_TRUE(h.Start());
  clock.armed.store(true);
  join->store(true);
  ASSERT_TRUE(clock.asked.Wait(kSoon));

  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(StopEnds(*h.dlg, [&] { clock.answer.Set(); }));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(h.leaks, 1);
  EXPECT_FALSE(h.session->EngineHeld());
  // The session must outlive the stuck code (it is forfeit), and a new
  // start must not take the block from under it.
  EXPECT_TRUE(h.session->Forfeit());
  EXPECT_EQ(h.dlg->InitializeServer(), 0);

  // Here the code comes back: it finishes with the session still there,
  // and once its thread has ended the session may go.
  clock.answer.Set();
  ASSERT_TRUE(threadEnded->Wait(kSoon));
  h.dlg.reset();
  h.session.reset();
}

}  // namespace

}  // namespace ui_test
