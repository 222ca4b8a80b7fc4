// The periodic refresh of a running console window, fed with the server
// shell's messages through the engine's callback handler.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "platform/window/Button.h"

#include "tests/ui/UiHarness.h"

namespace ui_test {

namespace {

using engine_test::Op;
using ui_test::Harness;
using ui_test::ShellMsg;
using ui_test::StartStuck;
using ui_test::StuckFrame;

class RefreshTest : public ::testing::Test {
 protected:
  // Starts with three maps, so the level list has rows 0 to 2. The hook answers each ping query
  // with the value stored in pings for the queried id, which is the call's a argument. An id
  // without an entry gets 0.
  void SetUp() override {
    ASSERT_TRUE(h.Start({"Worlds\\Multi\\DM\\Tower", "Worlds\\Multi\\DM\\Docks", "Worlds\\Multi\\DM\\Hive"}));
    h.engine.SetHook(Op::kQueryClientPing, [this](engine_test::FakeEngine& e) {
      const auto id = e.Last(Op::kQueryClientPing).a;
      std::lock_guard<std::mutex> hold(pingMutex);
      e.SetPing(pings.count(id) ? pings[id] : 0.0f);
    });
  }
  // Sends the dialog a timer message, which runs one refresh pass. Every test here reads rows and
  // texts only after calling it.
  void Refresh() {
    window::Message tick;
    tick.type = window::MessageType::kTimer;
    h.dlg->SendMessage(tick);
  }
  void LevelStarted(int index) { h.Shell(ShellMsg(4, std::to_string(index))); }
  // Sends two shell messages. The first carries the id alone. The second carries the id and name,
  // then the kills, two fixed numbers (the 3 shows up in column 4), and the colour and outline as
  // two raw characters. std::string{colour, outline} uses the list constructor, so it is always
  // two characters, including NUL ones when either is 0.
  void Join(int id, const std::string& name, int kills = 0, char colour = 0, char outline = 0) {
    h.Shell(ShellMsg(0, std::to_string(id)));
    h.Shell(ShellMsg(2, std::to_string(id) + " " + name + "\n" + std::to_string(kills) + " 0 3 " +
                            std::string{colour, outline} + " -1"));
  }
  window::ListView& Players() { return *h.Item<window::ListView>(res::kIdcPlayerList); }
  window::ListView& Levels() { return *h.Item<window::ListView>(res::kIdcLevelList); }

  Harness h;
  std::mutex pingMutex;
  std::map<int64_t, float> pings;
};

TEST_F(RefreshTest, RowsPingsCountsAndAveragePing) {
  // A ping is shown as the value times 1000, cut rather than rounded, so 0.1004 gives 100. The
  // average is (50 + 100 + 0) / 3 = 50, and Gamma's zero counts toward it.
  pings = {{1, 0.050f}, {2, 0.1004f}, {3, 0.0f}};
  LevelStarted(0);
  Join(1, "Alpha", 4, 1, 1);
  Join(2, "Beta", 0, 2, 0);
  Join(3, "Gamma");
  Refresh();

  ASSERT_EQ(Players().GetItemCount(), 3);
  // Ids below 16 share one bucket: the newest comes first.
  EXPECT_EQ(Players().GetItemText(0, 0), "Gamma - []");
  // Row 2 holds Alpha, the first to join, and GetItemData carries its player id 1.
  EXPECT_EQ(Players().GetItemText(2, 0), "Alpha - []");
  EXPECT_EQ(Players().GetItemData(2), 1);
  EXPECT_EQ(Players().GetItemText(0, 1), "0");
  EXPECT_EQ(Players().GetItemText(1, 1), "100");
  EXPECT_EQ(Players().GetItemText(2, 1), "50");
  // Column 2 shows the kills passed to Join, and column 4 shows the fixed 3 from the join text.
  EXPECT_EQ(Players().GetItemText(2, 2), "4");
  EXPECT_EQ(Players().GetItemText(2, 4), "3");
  EXPECT_EQ(Players().GetItemStateImage(2), 1 + 6);  // blue, outlined
  EXPECT_EQ(Players().GetItemStateImage(1), 2 + 2);  // small green
  EXPECT_EQ(h.Text(res::kIdcAvgPing), "50");
  // Three of a 16-player limit. Peak and total are both 3 because nobody has left yet.
  EXPECT_EQ(h.Text(res::kIdcPlayers), "3/16");
  EXPECT_EQ(h.Text(res::kIdcPeak), "3");
  EXPECT_EQ(h.Text(res::kIdcTotal), "3");
}

TEST_F(RefreshTest, PeakStaysWhenPlayersLeaveAndAnEmptyServerShowsZero) {
  pings = {{1, 0.0405f}, {2, 0.0605f}};  // truncation: 0.040f would show 39
  LevelStarted(0);
  Join(1, "Alpha");
  Join(2, "Beta");
  Refresh();
  EXPECT_EQ(h.Text(res::kIdcPlayers), "2/16");
  // With both players in, (40 + 60) / 2 = 50. After Beta leaves, only Alpha's 40 remains.
  EXPECT_EQ(h.Text(res::kIdcAvgPing), "50");

  // A message carrying only an id removes that player. The peak keeps its highest count, and the
  // total counts arrivals.
  h.Shell(ShellMsg(1, "2"));
  Refresh();
  EXPECT_EQ(h.Text(res::kIdcPlayers), "1/16");
  EXPECT_EQ(h.Text(res::kIdcPeak), "2");
  EXPECT_EQ(h.Text(res::kIdcAvgPing), "40");

  h.Shell(ShellMsg(1, "1"));
  Refresh();
  EXPECT_EQ(Players().GetItemCount(), 0);
  EXPECT_EQ(h.Text(res::kIdcPlayers), "0/16");
  // With no rows left, the average shows 0.
  EXPECT_EQ(h.Text(res::kIdcAvgPing), "0");
  EXPECT_EQ(h.Text(res::kIdcPeak), "2");
  EXPECT_EQ(h.Text(res::kIdcTotal), "2") << "departures do not change the total";
}

TEST_F(RefreshTest, LevelChangeFreezesTheWindowAndLevelStartedMovesTheDot) {
  LevelStarted(0);
  Refresh();
  // State image 1 marks the row of the level given to LevelStarted.
  EXPECT_EQ(Levels().GetItemStateImage(0), 1);
  EXPECT_EQ(h.dlg->HighlightedLevel(), 0);

  h.wall.Advance(30);
  Refresh();
  EXPECT_EQ(h.Text(res::kIdcLevelTime), "00m:30s");

  // From this message until the next LevelStarted the pass holds everything back. The level time
  // stays at 30 s despite the 10 s advance, the join is not shown and the text is not printed.
  h.Shell(ShellMsg(3));
  // The explicit length 25 keeps the NUL and the text after it inside the message. The console
  // shows the text only up to the NUL, as the later check for "during the change\r\n" shows.
  h.Shell(ShellMsg(5, std::string("during the change\0ignored", 25)));
  Join(1, "Alpha");
  h.wall.Advance(10);
  Refresh();
  EXPECT_EQ(h.Text(res::kIdcLevelTime), "00m:30s");
  EXPECT_EQ(Players().GetItemCount(), 0);
  EXPECT_EQ(h.Console().find("during the change"), std::string::npos);

  // The new level moves the dot to row 1, restarts the level time, and releases the held join and
  // text.
  LevelStarted(1);
  Refresh();
  EXPECT_EQ(Levels().GetItemStateImage(0), 0);
  EXPECT_EQ(Levels().GetItemStateImage(1), 1);
  EXPECT_EQ(h.Text(res::kIdcLevelTime), "00m:00s");
  EXPECT_EQ(Players().GetItemCount(), 1);
  EXPECT_NE(h.Console().find("during the change\r\n"), std::string::npos);
}

TEST_F(RefreshTest, QueuedTextsBeforeTheFirstLevelAreShownInOrder) {
  h.Shell(ShellMsg(5, "too early"));
  h.EngineLine("engine chatter\n");
  // Saved so the check below can show that a pass before the first level leaves the level time
  // untouched, even after 5 s.
  const std::string levelTime = h.Text(res::kIdcLevelTime);
  h.wall.Advance(5);
  Refresh();
  const std::string early = h.Console();
  EXPECT_NE(early.find("too early\r\nengine chatter\r\n"), std::string::npos) << early;
  EXPECT_EQ(h.Text(res::kIdcLevelTime), levelTime) << "the rest of the pass waits for the first level";

  LevelStarted(0);
  h.Shell(ShellMsg(5, "in time"));
  Refresh();
  const std::string console = h.Console();
  EXPECT_NE(console.find("Server is running."), std::string::npos);
  EXPECT_NE(console.find("engine chatter\r\nin time\r\n"), std::string::npos) << console;
  // Texts already shown before the level began are not printed again once it does.
  EXPECT_EQ(console.find("too early"), console.rfind("too early")) << "each text is printed once";
}

// A level that ends and none starts: the engine's lines wait, but only so
// many; the window then says how many it lost.
TEST_F(RefreshTest, LinesBeyondTheBoundAreDroppedAndCounted) {
  LevelStarted(0);
  h.Shell(ShellMsg(3));
  for (size_t i = 0; i < admin::kMaxPendingLines + 3; ++i) h.EngineLine("chatter " + std::to_string(i) + "\n");
  Refresh();
  EXPECT_EQ(h.Console().find("chatter"), std::string::npos) << "held during the level change";
  LevelStarted(1);
  Refresh();
  const std::string console = h.Console();
  const std::string tail = "chatter 1002\r\n3 older console lines were dropped.\r\n";
  ASSERT_GE(console.size(), tail.size());
  EXPECT_EQ(console.substr(console.size() - tail.size()), tail);
}

TEST_F(RefreshTest, TimesFollowTheClock) {
  LevelStarted(0);
  Join(1, "Alpha");
  h.wall.Advance(65);
  Refresh();
  // Column 5 is the player's time. Alpha joined at the clock's start, so 65 s shows as 01m:05s,
  // like the running time.
  EXPECT_EQ(Players().GetItemText(0, 5), "01m:05s");
  EXPECT_EQ(h.Text(res::kIdcRunningTime), "01m:05s");
}

// Rows move as players come and go; Kick Player must still drop the player
// the operator selected.
TEST_F(RefreshTest, TheSelectionFollowsThePlayerAndKickDropsThatPlayer) {
  LevelStarted(0);
  Join(7, "Alpha");
  Refresh();
  // With no row selected, the kick drops no one.
  h.dlg->OnKickPlayer();
  EXPECT_EQ(h.engine.Count(Op::kDropClient), 0) << "nothing selected";
  Players().SelectRow(0);
  Levels().SelectRow(1);
  auto* kick = h.Item<window::Button>(res::kIdcKick);
  ASSERT_TRUE(kick->IsEnabled());

  Join(2, "Beta");  // goes to the top, Alpha moves to row 1
  Refresh();
  ASSERT_EQ(Players().GetItemText(1, 0), "Alpha - []");
  // The selection moves with Alpha to row 1 rather than staying on row 0, so the kick below drops
  // id 7.
  EXPECT_TRUE(Players().IsItemSelected(1));
  EXPECT_FALSE(Players().IsItemSelected(0));
  EXPECT_EQ(Players().GetSelectionMark(), 1);
  EXPECT_TRUE(Levels().IsItemSelected(1)) << "the level list keeps its row";
  h.dlg->SendMessage(window::Message::Command(res::kIdcKick));
  EXPECT_EQ(h.engine.Last(Op::kDropClient).a, 7);

  // The operator kicked with the button focused: the player leaves, the
  // button goes disabled and the focus moves to the player list.
  ASSERT_TRUE(h.dlg->SetFocus(res::kIdcKick));
  h.Shell(ShellMsg(1, "7"));  // the selected player leaves
  Refresh();
  EXPECT_EQ(Players().GetNextSelected(-1), -1);
  EXPECT_FALSE(kick->IsEnabled());
  EXPECT_EQ(h.dlg->GetFocusId(), res::kIdcPlayerList);
  // With Alpha gone and nothing selected, another Kick command drops nobody, so the drop count
  // stays at 1.
  h.dlg->SendMessage(window::Message::Command(res::kIdcKick));
  EXPECT_EQ(h.engine.Count(Op::kDropClient), 1) << "nobody else is dropped";
}

// The engine's failure text is shown whether or not the failed thread still
// holds the lock when the refresh comes by.
TEST(RefreshFailure, FailureTextThenServerStopped) {
  // Runs the same failure twice: once with the update thread letting go of the lock after its
  // steps, once with it still holding the lock.
  for (const bool lockHeld : {false, true}) {
    SCOPED_TRACE(lockHeld ? "lock held" : "lock free");
    Harness h;
    // A frame result of 0 fails the first frame. Although steps allows 3, the thread runs no frame
    // after it.
    h.engine.SetResult(Op::kRunFrame, 0);
    h.engine.SetLastError("session lost");
    h.thread.steps = 3;
    h.thread.holdLockAfterSteps = lockHeld;
    // The passes wait for the start to finish: a thread that already holds
    // the lock would make the start's level load give up.
    h.thread.go = std::make_shared<platform::ManualResetEvent>();
    ASSERT_TRUE(h.Start());
    h.thread.go->Set();
    ASSERT_TRUE(h.thread.stepsDone->Wait(std::chrono::seconds(30)));
    EXPECT_EQ(h.engine.Count(Op::kRunFrame), 1) << "no frame after a failure";
    // One pass prints the last-error text and then the stop line, without asking the window to
    // close.
    h.dlg->RefreshWindow();
    const std::string console = h.Console();
    const size_t text = console.find("session lost\r\nServer stopped.\r\n");
    EXPECT_NE(text, std::string::npos) << console;
    EXPECT_FALSE(h.session->UpdateThreadRunning());
    // The failure releases the engine once even though no stop was called.
    EXPECT_EQ(h.provider.Releases(), 1);
    EXPECT_FALSE(h.system.QuitPending()) << "the window stays open";
  }
}

TEST(RefreshBusy, AFrameHoldingTheLockSkipsThePassWithoutLosingTexts) {
  Harness h;
  StuckFrame stuck;
  // The callback feeds a level start and a text. The first refresh below must not print them while
  // the frame holds the lock, and the second one must.
  ASSERT_TRUE(StartStuck(h, stuck, [&h] {
    h.Shell(ShellMsg(4, "0"));
    h.Shell(ShellMsg(5, "queued"));
  }));
  ASSERT_TRUE(stuck.WaitEntered());

  const std::string before = h.Console();
  h.dlg->RefreshWindow();  // returns although the update thread holds the lock
  EXPECT_EQ(h.Console(), before);

  stuck.release->Set();
  ASSERT_TRUE(h.thread.stepsDone->Wait(std::chrono::seconds(30)));
  // Once the frame ends and the lock is free, the text from the skipped pass comes out, so nothing
  // queued was lost.
  h.dlg->RefreshWindow();
  EXPECT_NE(h.Console().find("queued\r\n"), std::string::npos);
}

}  // namespace

}  // namespace ui_test
