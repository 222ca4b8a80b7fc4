// The modal loop: timers on a fake clock, posted messages (also from other
// threads), nesting, quitting, and windows that go away while messages wait.

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"
#include "tests/platform/WindowFakes.h"

namespace platform_test {

namespace {

using window::Message;
using window::WindowKind;

// Records timer ticks and user messages with the time they arrived.
class Probe : public window::Window {
 public:
  explicit Probe(window::WindowSystem& s) : Window(s, WindowKind::kPopup) {}
  std::vector<std::pair<int, int64_t>> ticks;  // (timer id, ms since start)
  std::vector<int64_t> users;
  int64_t start = 0;
  int endAfterTicks = -1;
  std::function<void(int)> onTimer;

 protected:
  void OnTimer(int id) override {
    ticks.emplace_back(id, System().NowMs() - start);
    if (onTimer) onTimer(id);
    if (endAfterTicks >= 0 && static_cast<int>(ticks.size()) >= endAfterTicks) System().EndModal(*this, 77);
  }
  void OnUser(int id, int64_t param) override {
    users.push_back(param);
    if (id == 1) System().EndModal(*this, static_cast<int>(param));
  }
};

struct LoopTest : platform_test::WindowFixtureBase, ::testing::Test {};

TEST_F(LoopTest, TimersFireInOrderAtTheirPeriods) {
  Probe w(system);
  ASSERT_TRUE(w.Create());
  w.start = system.NowMs();
  w.SetTimer(1, 100);
  w.SetTimer(2, 250);
  w.endAfterTicks = 7;
  EXPECT_EQ(system.RunModal(w), 77);
  const std::vector<std::pair<int, int64_t>> expected = {{1, 100}, {1, 200}, {2, 250}, {1, 300},
                                                         {1, 400}, {1, 500}, {2, 500}};
  EXPECT_EQ(w.ticks, expected);
  // The loop slept until the next timer each time instead of polling.
  for (int t : fe.waits) EXPECT_GT(t, 0);
  EXPECT_FALSE(fe.stalled);
}

TEST_F(LoopTest, KilledAndRestartedTimers) {
  Probe w(system);
  ASSERT_TRUE(w.Create());
  w.start = system.NowMs();
  w.SetTimer(1, 100);
  w.SetTimer(2, 30);
  w.onTimer = [&](int id) {
    if (id == 2) w.KillTimer(2);
    if (id == 1 && w.ticks.size() == 2) w.SetTimer(1, 500);  // restart counts from now
    if (w.ticks.size() == 3) w.System().EndModal(w, 0);
  };
  system.RunModal(w);
  const std::vector<std::pair<int, int64_t>> expected = {{2, 30}, {1, 100}, {1, 600}};
  EXPECT_EQ(w.ticks, expected);
  EXPECT_FALSE(w.KillTimer(2));
}

TEST_F(LoopTest, PostedMessagesRunInOrderBeforeTheLoopWaits) {
  Probe w(system);
  ASSERT_TRUE(w.Create());
  w.PostMessage(Message::User(0, 10));
  w.PostMessage(Message::User(0, 20));
  w.PostMessage(Message::User(1, 5));   // ends the loop
  w.PostMessage(Message::User(0, 30));  // stays queued for the next loop
  EXPECT_EQ(system.RunModal(w), 5);
  EXPECT_EQ(w.users, (std::vector<int64_t>{10, 20, 5}));
  EXPECT_TRUE(fe.waits.empty());
  EXPECT_TRUE(system.DispatchPending());
  EXPECT_EQ(w.users.back(), 30);
}

TEST(LoopThreads, PostFromAnotherThreadWakesTheWait) {
  window::WindowSystem system;  // real clock, no front end: the loop blocks until woken
  Probe w(system);
  ASSERT_TRUE(w.Create());
  const window::WindowHandle h = w.Handle();
  std::thread poster([&system, h] {
    for (int i = 0; i < 100; ++i) system.PostMessage(h, Message::User(0, i));
    system.PostMessage(h, Message::User(1, 123));
  });
  EXPECT_EQ(system.RunModal(w), 123);
  poster.join();
  ASSERT_EQ(w.users.size(), 101u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(w.users[static_cast<size_t>(i)], i);
}

TEST_F(LoopTest, PostingWakesTheFrontEnd) {
  Probe w(system);
  ASSERT_TRUE(w.Create());
  const int before = fe.wakes;
  std::thread([&w] { w.PostMessage(Message::User(0, 1)); }).join();
  EXPECT_EQ(fe.wakes, before + 1);
  system.PostQuitMessage(0);
  EXPECT_EQ(fe.wakes, before + 2);
}

TEST_F(LoopTest, NestedMessageBoxKeepsOuterTimersRunning) {
  Probe w(system);
  ASSERT_TRUE(w.Create());
  w.start = system.NowMs();
  w.SetTimer(0, 100);
  int answer = 0;
  size_t ticksBeforeBox = 0, ticksAfterBox = 0;
  w.onTimer = [&](int) {
    if (w.ticks.size() == 1) {  // a handler opens a box, as an error report would
      ticksBeforeBox = w.ticks.size();
      answer = window::MessageBox(system, &w, "Stop?", "Caption", window::kMbYesNo | window::kMbIconQuestion);
      ticksAfterBox = w.ticks.size();
      system.EndModal(w, 1);
    }
  };
  fe.Idle(1);                    // outer loop: first tick opens the box
  fe.Idle(3);                    // inner loop: three more ticks of the outer window
  fe.Key('y', window::kModAlt);  // answers the box
  system.RunModal(w);
  EXPECT_EQ(answer, window::IDYES);
  EXPECT_EQ(ticksBeforeBox, 1u);
  EXPECT_EQ(ticksAfterBox, 4u);
  EXPECT_EQ(system.ModalDepth(), 0);
  // The box is gone from the windows once answered.
  EXPECT_EQ(system.ZOrder().size(), 1u);
}

TEST_F(LoopTest, QuitEndsNestedAndOutermostLoops) {
  Probe outer(system), nested(system);
  ASSERT_TRUE(outer.Create());
  ASSERT_TRUE(nested.Create());
  int inner = 0;
  outer.SetTimer(0, 10);
  outer.onTimer = [&](int) {
    if (outer.ticks.size() != 1) return;
    fe.Then([&] { system.PostQuitMessage(3); });
    inner = system.RunModal(nested);
  };
  EXPECT_EQ(system.RunModal(outer), 3);
  EXPECT_EQ(inner, 3);
  EXPECT_FALSE(system.QuitPending());
}

// A message box is the exception: it waits for its answer even with a quit
// pending (an error box shown while the program closes must be read), and the
// quit then ends the loops outside it.
TEST_F(LoopTest, MessageBoxOutlastsAPendingQuit) {
  Probe w(system);
  ASSERT_TRUE(w.Create());
  int inner = 0;
  w.SetTimer(0, 10);
  w.onTimer = [&](int) {
    if (w.ticks.size() != 1) return;
    fe.Then([&] { system.PostQuitMessage(3); });
    fe.Key('n', window::kModAlt);
    inner = window::MessageBox(system, &w, "x", "y", window::kMbYesNo);
  };
  EXPECT_EQ(system.RunModal(w), 3);
  EXPECT_EQ(inner, window::IDNO);
  EXPECT_FALSE(system.QuitPending());
}

TEST_F(LoopTest, MessagesForADestroyedWindowAreDropped) {
  Probe gone(system), stays(system);
  ASSERT_TRUE(gone.Create());
  ASSERT_TRUE(stays.Create());
  const window::WindowHandle old = gone.Handle();
  gone.PostMessage(Message::User(0, 1));
  gone.SetTimer(5, 10);
  gone.Destroy();
  system.PostMessage(old, Message::User(0, 2));  // late poster holding the old handle
  stays.PostMessage(Message::User(1, 9));
  EXPECT_EQ(system.RunModal(stays), 9);
  EXPECT_TRUE(gone.users.empty());
  EXPECT_TRUE(gone.ticks.empty());
  // A new creation never reuses the old handle.
  ASSERT_TRUE(gone.Create());
  EXPECT_NE(gone.Handle(), old);
}

TEST_F(LoopTest, SelfDeletingWindowMayDestroyItselfInItsTimer) {
  class Popup : public window::Window {
   public:
    Popup(window::WindowSystem& s, bool& deleted) : Window(s, WindowKind::kPopup), deleted_(deleted) {
      SetAutoDelete(true);
    }
    ~Popup() override { deleted_ = true; }

   protected:
    bool OnCreate() override {
      SetTimer(1, 750);
      return true;
    }
    void OnTimer(int) override { Destroy(); }

   private:
    bool& deleted_;
  };
  bool deleted = false;
  Probe main(system);
  ASSERT_TRUE(main.Create());
  main.start = system.NowMs();
  main.SetTimer(0, 1000);
  main.endAfterTicks = 1;
  auto* popup = new Popup(system, deleted);
  ASSERT_TRUE(popup->Create());
  popup->ShowWindow(true);
  system.RunModal(main);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(system.ZOrder().size(), 1u);
}

TEST_F(LoopTest, EndBeforeTheLoopStartsReturnsAtOnce) {
  Probe w(system);
  ASSERT_TRUE(w.Create());
  system.EndModal(w, 12);
  EXPECT_EQ(system.RunModal(w), 12);
  EXPECT_TRUE(fe.waits.empty());
}

TEST_F(LoopTest, DrawsOnlyAfterChanges) {
  Probe w(system);
  ASSERT_TRUE(w.Create());
  w.SetTimer(0, 100);
  w.onTimer = [&](int) {
    if (w.ticks.size() == 2) w.SetWindowText("changed");
  };
  w.endAfterTicks = 4;
  system.RunModal(w);
  // The first pass draws, the change on the second tick draws once more.
  EXPECT_EQ(fe.draws, 2);
}

TEST_F(LoopTest, WaitCursorNests) {
  EXPECT_EQ(system.WaitCursorCount(), 0);
  {
    window::WaitCursor a(system);
    window::WaitCursor b(system);
    EXPECT_EQ(system.WaitCursorCount(), 2);
  }
  EXPECT_EQ(system.WaitCursorCount(), 0);
}

TEST(LoopClock, TimersSurviveTheTickCounterWrap) {
  platform::FakeTickClock clock(0xFFFFFFFFu - 150);
  window::WindowSystem system(&clock);
  platform_test::ScriptedFrontEnd fe(system, clock);
  system.SetFrontEnd(&fe);
  Probe w(system);
  ASSERT_TRUE(w.Create());
  w.start = system.NowMs();
  w.SetTimer(1, 100);
  w.endAfterTicks = 3;
  system.RunModal(w);
  const std::vector<std::pair<int, int64_t>> expected = {{1, 100}, {1, 200}, {1, 300}};
  EXPECT_EQ(w.ticks, expected);
}

}  // namespace

}  // namespace platform_test
