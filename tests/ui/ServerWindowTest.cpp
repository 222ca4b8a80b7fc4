// The console window's layout after initialisation, its console and the
// level controls.
#include <gtest/gtest.h>

#include "platform/window/Edit.h"
#include "tests/ui/UiHarness.h"
#include "ui/FormatDuration.h"

namespace ui_test {

namespace {

using engine_test::Op;
using ui_test::Harness;

TEST(ServerWindow, InitialisationSetsTitleColumnsAndEmptyTexts) {
  Harness h;
  h.Open(500);
  EXPECT_EQ(h.dlg->GetWindowText(), "Tessel's Korm Dedicated Server V1.0.3");
  auto* players = h.Item<window::ListView>(res::kIdcPlayerList);
  // Six player columns with fixed widths; the level list below has one column.
  ASSERT_EQ(players->GetColumnCount(), 6);
  const std::vector<std::string> headings = {"Name", "Ping", "Kills", "Score", "Lives", "Time"};
  const std::vector<int> widths = {167, 52, 52, 62, 57, 86};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(players->Column(i).text, headings[static_cast<size_t>(i)]);
    EXPECT_EQ(players->GetColumnWidth(i), widths[static_cast<size_t>(i)]);
  }
  auto* levels = h.Item<window::ListView>(res::kIdcLevelList);
  ASSERT_EQ(levels->GetColumnCount(), 1);
  EXPECT_EQ(levels->Column(0).text, "World");
  ASSERT_NE(players->GetStateImageList(), nullptr);
  // Both lists share one state image list of 9 images.
  EXPECT_EQ(players->GetStateImageList()->GetImageCount(), 9);
  EXPECT_EQ(levels->GetStateImageList(), players->GetStateImageList());

  // Before a start, the text fields are empty and the counters read 0, while the dialog's own
  // running and level time texts already hold 00m:00s.
  for (int id : {res::kIdcServerName, res::kIdcGameType, res::kIdcRunningTime, res::kIdcLevelTime, res::kIdcPlayers}) {
    EXPECT_EQ(h.Text(id), "") << id;
  }
  for (int id : {res::kIdcPeak, res::kIdcTotal, res::kIdcAvgPing}) EXPECT_EQ(h.Text(id), "0") << id;
  EXPECT_EQ(h.dlg->RunningTimeText(), "00m:00s");
  EXPECT_EQ(h.dlg->LevelTimeText(), "00m:00s");
  // Kick and Select Level start disabled because no row is selected, and the focus starts in the
  // console input.
  EXPECT_FALSE(h.Item(res::kIdcKick)->IsEnabled());
  EXPECT_FALSE(h.Item(res::kIdcSelectLevel)->IsEnabled());
  EXPECT_EQ(h.dlg->GetFocusId(), res::kIdcConsoleInput);
  EXPECT_NE(h.dlg->AppIcon(), nullptr);
}

TEST(FormatDuration, DaysHoursMinutesSeconds) {
  // Minutes and seconds always have two digits. Hours appear from 3600 s, and days, unpadded, from
  // 86400 s. 90061 = 86400 + 3600 + 60 + 1 gives 1d:01h:01m:01s, 86399 stays below a day, and a
  // negative count shows as zero.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "00m:00s"},
      {59, "00m:59s"},
      {65, "01m:05s"},
      {3600, "01h:00m:00s"},
      {90061, "1d:01h:01m:01s"},
      {86399, "23h:59m:59s"},
      {10 * 86400, "10d:00h:00m:00s"},
      {-5, "00m:00s"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ui::FormatDuration(seconds), text) << seconds;
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { h.Open(); }
  window::Edit& Console() { return *h.Item<window::Edit>(res::kIdcConsole); }
  Harness h;
};

TEST_F(ConsoleTest, TrimsTheOldestThreeQuartersAbove250Lines) {
  for (int i = 0; i < 250; ++i) h.dlg->ConsolePrint("line " + std::to_string(i));
  // Each print ends in a line break, so 250 prints give 251 lines, the last one empty.
  ASSERT_EQ(Console().GetLineCount(), 251);
  h.dlg->ConsolePrint("new");
  EXPECT_EQ(Console().GetLineCount(), 64);  // 63 printed lines and the empty last one
  EXPECT_EQ(Console().GetLine(0), "line 188");
  EXPECT_EQ(Console().GetLine(62), "new");
  EXPECT_TRUE(Console().IsRedrawOn());
}

TEST_F(ConsoleTest, CutsLongTextsAndOneTrailingControlCharacter) {
  struct Case {
    std::string in;
    std::string shown;
  };
  // Texts are cut to 499 characters. A single trailing line feed is replaced by the console's
  // \r\n, while a second one stays. Percent signs print as they are, and an empty text prints
  // nothing, not even a line break.
  const std::vector<Case> cases = {
      {std::string(600, 'a'), std::string(499, 'a') + "\r\n"},
      {"engine line\n", "engine line\r\n"},
      {"two feeds\n\n", "two feeds\n\r\n"},
      {"100% %s %d", "100% %s %d\r\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    h.dlg->OnClearConsole();
    h.dlg->ConsolePrint(c.in);
    EXPECT_EQ(h.Console(), c.shown);
  }
}

TEST_F(ConsoleTest, ClearEmptiesAndTheNextLineStartsAtTheTop) {
  h.dlg->ConsolePrint("one");
  h.dlg->SendMessage(window::Message::Command(res::kIdcClearConsole));
  EXPECT_EQ(h.Console(), "");
  h.dlg->ConsolePrint("two");
  // After Clear, the next line starts at the top with no blank line before it.
  EXPECT_EQ(h.Console(), "two\r\n");
}

TEST(ConsoleSend, EchoesSendsTheBlockAndEmptiesTheInput) {
  Harness h;
  ASSERT_TRUE(h.Start());
  auto* input = h.Item<window::Edit>(res::kIdcConsoleInput);
  // SetWindowText does not go through the typing limit, so the send itself must cut the
  // 207-character text.
  input->SetWindowText("status " + std::string(200, 'x'));
  h.engine.ClearCalls();
  h.dlg->OnClearConsole();
  // Enter in the window reaches the hidden default button.
  EXPECT_TRUE(h.dlg->PreTranslateMessage(window::Message::KeyDown(window::kKeyEnter)));

  // "status " is 7 characters, so 112 x's fill the 119 that a command holds.
  const std::string sent = "status " + std::string(112, 'x');  // 119 characters
  EXPECT_EQ(h.Console(), "<< Server >>  " + sent + "\r\n");
  EXPECT_EQ(input->GetWindowText(), "");
  const auto call = h.engine.Last(Op::kPostShellMessage);
  // The block is 256 bytes: byte 0 is 3, bytes 1 to 119 hold the command, and the rest are zero,
  // so the text is always followed by a NUL.
  ASSERT_EQ(call.bytes.size(), 256u);
  EXPECT_EQ(call.bytes[0], 3);
  EXPECT_EQ(std::string(call.bytes.begin() + 1, call.bytes.begin() + 1 + 119), sent);
  for (size_t i = 120; i < 256; ++i) EXPECT_EQ(call.bytes[i], 0) << i;

  // The input is already empty, and an empty send posts nothing, so the count since ClearCalls
  // stays at 1.
  h.dlg->OnSend();  // empty input: nothing
  EXPECT_EQ(h.engine.Count(Op::kPostShellMessage), 1);
}

// Typing stops where a command is cut when sent, so nothing typed is lost
// without the operator seeing it.
TEST(ConsoleSend, TypingStopsAtTheLongestCommand) {
  Harness h;
  ASSERT_TRUE(h.Start());
  auto* input = h.Item<window::Edit>(res::kIdcConsoleInput);
  EXPECT_EQ(input->GetLimitText(), 119);
  // Typing keeps 119 characters, "say " and 115 of the 130 y's, and every further character is
  // refused.
  EXPECT_TRUE(input->TypeText("say " + std::string(130, 'y')));
  EXPECT_EQ(input->GetWindowText(), "say " + std::string(115, 'y'));
  EXPECT_FALSE(input->TypeText("z"));
  h.dlg->OnClearConsole();
  h.dlg->OnSend();
  EXPECT_EQ(h.Console(), "<< Server >>  say " + std::string(115, 'y') + "\r\n");
}

TEST(ConsoleSend, NothingHappensWithoutAnEngine) {
  Harness h;
  h.Open();
  auto* input = h.Item<window::Edit>(res::kIdcConsoleInput);
  input->SetWindowText("status");
  h.dlg->OnSend();
  EXPECT_EQ(input->GetWindowText(), "status");
  EXPECT_EQ(h.Console(), "");
  EXPECT_TRUE(h.engine.Calls().empty());
}

class LevelTest : public ::testing::Test {
 protected:
  // Builds n map paths, Map0 to Map{n-1}, in the same folder.
  std::vector<std::string> Maps(int n) {
    std::vector<std::string> maps;
    for (int i = 0; i < n; ++i) maps.push_back("Worlds\\Multi\\DM\\Map" + std::to_string(i));
    return maps;
  }
  window::ListView& Levels() { return *h.Item<window::ListView>(res::kIdcLevelList); }
  std::vector<uint8_t> LastBlock() { return h.engine.Last(Op::kPostShellMessage).bytes; }
  Harness h;
};

TEST_F(LevelTest, SelectLevelAndDoubleClickSendTheRowWhileRunning) {
  ASSERT_TRUE(h.Start(Maps(14)));
  Levels().SelectRow(12);
  EXPECT_TRUE(h.Item(res::kIdcSelectLevel)->IsEnabled());
  h.dlg->SendMessage(window::Message::Command(res::kIdcSelectLevel));
  std::vector<uint8_t> block = LastBlock();
  ASSERT_EQ(block.size(), 128u);
  // The row index is written as its decimal digits: row 12 as '1','2', and below row 3 as '3'.
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 6), (std::vector<uint8_t>{2, 10, '1', '2', 10, 0}));

  Levels().DoubleClickRow(3);
  block = LastBlock();
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 4), (std::vector<uint8_t>{2, 10, '3', 10}));

  h.dlg->SendMessage(window::Message::Command(res::kIdcNextLevel));
  block = LastBlock();
  ASSERT_EQ(block.size(), 128u);
  // Next Level also sends a 128-byte block, with no row in it.
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 3), (std::vector<uint8_t>{1, 10, 0}));

  // Clearing the level selection disables Select Level.
  Levels().SelectRow(-1);
  EXPECT_FALSE(h.Item(res::kIdcSelectLevel)->IsEnabled());
}

TEST_F(LevelTest, LevelRequestsNeedARunningServer) {
  h.Open();
  Levels().InsertItem(0, "DM\\Tower");
  // Without a start, double-click, Select Level, Next Level and RequestLevel post nothing, and
  // RequestLevel returns false.
  Levels().DoubleClickRow(0);
  h.dlg->OnSelectLevel();
  h.dlg->OnNextLevel();
  EXPECT_FALSE(h.dlg->RequestLevel(0));
  EXPECT_TRUE(h.engine.Calls().empty());
  EXPECT_TRUE(h.Item(res::kIdcSelectLevel)->IsEnabled()) << "buttons follow the selection regardless";
}

TEST_F(LevelTest, NextLevelNeedsOnlyAnEngine) {
  // failStart leaves the engine obtained by InitializeServer but no update thread running. Next
  // Level still posts, while RequestLevel refuses.
  h.thread.failStart = true;  // engine held, but no update thread
  ui_test::WriteConfig(h.files, "Test", 1, Maps(2));
  h.Open();
  ASSERT_EQ(h.dlg->InitializeServer(), 1);
  h.dlg->OnNextLevel();
  EXPECT_EQ(LastBlock().size(), 128u);
  EXPECT_FALSE(h.dlg->RequestLevel(0));
}

TEST(PlayerButtons, KickFollowsThePlayerSelection) {
  Harness h;
  h.Open();
  auto* players = h.Item<window::ListView>(res::kIdcPlayerList);
  players->InsertItem(0, "a");
  // Selection alone drives the Kick button, even for a row inserted by hand with no server.
  players->SelectRow(0);
  EXPECT_TRUE(h.Item(res::kIdcKick)->IsEnabled());
  players->SelectRow(-1);
  EXPECT_FALSE(h.Item(res::kIdcKick)->IsEnabled());
}

}  // namespace

}  // namespace ui_test
