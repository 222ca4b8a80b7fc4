// The player list of the console window in a real terminal: kormserv runs in
// tmux (see Tmux.h) while stand-in clients join it over loopback from
// addresses of their own. Each join holds the server for 5 s, so each test
// makes two; every wait polls with a deadline.

#include <signal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/Child.h"
#include "tests/e2e/ServerHarness.h"
#include "tests/e2e/Tmux.h"
#include "tests/e2e/TmuxServerTest.h"
#include "tests/e2e/Workspace.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;

// The Deathmatch demo configuration allows 16 players in all.
constexpr int kPlayerLimit = 16;
// How late the lagged client answers each ping.
constexpr int kSlowLagMs = 600;

// One player row as drawn: the cells behind "Name - [address]".
struct PlayerRow {
  int ping = 0;
  int kills = 0;
  int score = 0;
  int lives = 0;
  std::string time;
};

std::string RowLabel(const std::string& name, const std::string& address) { return name + " - [" + address + "]"; }

std::optional<PlayerRow> RowOf(const std::string& screen, const std::string& label) {
  const std::string line = LineWith(screen, label);
  if (line.empty()) return std::nullopt;
  std::istringstream cells(line.substr(line.find(label) + label.size()));
  PlayerRow row;
  if (!(cells >> row.ping >> row.kills >> row.score >> row.lives >> row.time)) return std::nullopt;
  return row;
}

// The attributes `text` is drawn with on the styled screen (those of its
// first character), or nullopt when it is not on the screen.
std::optional<unsigned> AttributesOf(const std::vector<StyledLine>& lines, const std::string& text) {
  for (const StyledLine& line : lines) {
    const size_t at = line.text.find(text);
    if (at != std::string::npos) return line.attributes[at];
  }
  return std::nullopt;
}

// Where the keyboard focus shows: every cell drawn bold or reversed, with
// those two attributes. Exactly one control has the focus, so a Tab always
// changes this set (the control losing it is drawn plain again).
using FocusMarks = std::vector<std::tuple<size_t, size_t, unsigned>>;

FocusMarks FocusMarksOf(const std::vector<StyledLine>& lines) {
  FocusMarks marks;
  for (size_t y = 0; y < lines.size(); ++y) {
    for (size_t x = 0; x < lines[y].attributes.size(); ++x) {
      const unsigned a = lines[y].attributes[x] & (kCellBold | kCellReverse);
      if (a != 0) marks.emplace_back(y, x, a);
    }
  }
  return marks;
}

std::string ScreenText(const std::vector<StyledLine>& lines) {
  std::string text;
  for (const StyledLine& line : lines) text += line.text + "\n";
  return text;
}

class TmuxPlayersTest : public TmuxServerTest {
 protected:
  // The focus marks once two captures in a row agree.
  FocusMarks SettledFocusMarks() {
    std::optional<FocusMarks> previous;
    FocusMarks settled;
    const bool ok = tmux_.WaitForStyled([&](const std::vector<StyledLine>& styled) {
      const FocusMarks now = FocusMarksOf(styled);
      const bool same = previous && now == *previous;
      previous = now;
      if (same) settled = now;
      return same;
    });
    EXPECT_TRUE(ok) << "the screen never held still\n" << tmux_.Screen();
    return settled;
  }

  // Tabs until the player list has the keyboard (its focus mark ">" shows on
  // the row labelled `firstLabel`). Each Tab is judged once the screen shows
  // its effect: the focus marks have moved and hold still over two captures
  // (a frame drawn half-way is never taken), however long a loaded machine
  // takes to draw it.
  ::testing::AssertionResult FocusPlayerList(const std::string& firstLabel) {
    auto listFocused = [&](const std::string& s) {
      const std::string line = LineWith(s, firstLabel);
      const size_t at = line.find(firstLabel);
      return at != std::string::npos &&
             line.substr(at >= 8 ? at - 8 : 0, at >= 8 ? 8 : at).find('>') != std::string::npos;
    };
    FocusMarks before = SettledFocusMarks();
    for (int tab = 0; tab < 20; ++tab) {
      tmux_.Keys("Tab");
      std::optional<FocusMarks> previous;
      bool focused = false;
      const bool moved = tmux_.WaitForStyled([&](const std::vector<StyledLine>& styled) {
        const FocusMarks now = FocusMarksOf(styled);
        const bool settled = previous && now == *previous && now != before;
        previous = now;
        if (settled) focused = listFocused(ScreenText(styled));
        return settled;
      });
      if (!moved) return ::testing::AssertionFailure() << "Tab moved no focus mark\n" << tmux_.Screen();
      if (focused) return ::testing::AssertionSuccess();
      before = *previous;
    }
    return ::testing::AssertionFailure() << "the player list never had the keyboard\n" << tmux_.Screen();
  }
};

TEST_F(TmuxPlayersTest, RowsShowEachClientsAddressPingAndCounts) {
  ASSERT_TRUE(StartWindow(100, 30));
  auto slow = Join("127.0.0.2", "Slow",
                   {"--lag", std::to_string(kSlowLagMs), "--kills", "7", "--score", "420", "--lives", "2"});
  auto quick = Join("127.0.0.3", "Quick", {"--kills", "3", "--score", "150", "--lives", "1"});
  const std::string slowLabel = RowLabel("Slow", "127.0.0.2");
  const std::string quickLabel = RowLabel("Quick", "127.0.0.3");

  // The lagged client's answers come back at least its lag late, whatever
  // the machine's load. The other's come back at once, which a busy machine
  // (or a ping sent just before a join) can stretch, but not by the lag.
  std::string screen;
  const bool settled = tmux_.WaitFor(
      [&](const std::string& s) {
        screen = s;
        const auto a = RowOf(s, slowLabel);
        const auto b = RowOf(s, quickLabel);
        return a && b && a->ping >= kSlowLagMs && b->ping < kSlowLagMs;
      },
      kJoinsMs);
  ASSERT_TRUE(settled) << screen;

  const PlayerRow a = *RowOf(screen, slowLabel);
  const PlayerRow b = *RowOf(screen, quickLabel);
  EXPECT_EQ(a.kills, 7) << screen;
  EXPECT_EQ(a.score, 420) << screen;
  EXPECT_EQ(a.lives, 2) << screen;
  EXPECT_EQ(b.kills, 3) << screen;
  EXPECT_EQ(b.score, 150) << screen;
  EXPECT_EQ(b.lives, 1) << screen;
  const std::regex duration(R"(\d\dm:\d\ds)");
  EXPECT_TRUE(std::regex_match(a.time, duration)) << a.time << "\n" << screen;
  EXPECT_TRUE(std::regex_match(b.time, duration)) << b.time << "\n" << screen;
  EXPECT_EQ(ValueOf(screen, "Current Players:"), "2/" + std::to_string(kPlayerLimit)) << screen;
  EXPECT_EQ(ValueOf(screen, "Peak Players:"), "2") << screen;
  // Drawn in the same pass as the rows: their mean as a whole number, so
  // between the two and at most half a millisecond from the exact mean.
  const std::optional<std::string> average = ValueOf(screen, "Average Ping:");
  ASSERT_TRUE(average) << screen;
  const int mean = std::stoi(*average);
  EXPECT_GE(mean, b.ping) << screen;
  EXPECT_LE(mean, a.ping) << screen;
  EXPECT_LE(std::abs(2 * mean - (a.ping + b.ping)), 1) << screen;

  // Both clients are still in the game.
  EXPECT_FALSE(slow->Wait(0)) << slow->Transcript();
  EXPECT_FALSE(quick->Wait(0)) << quick->Transcript();
  StopWindow();
}

// A name in the game's code page shows its own letters in a UTF-8 pane, one
// cell each (the address behind it stays whole); its control bytes show
// escaped instead of acting on the terminal.
TEST_F(TmuxPlayersTest, ANameShowsItsLettersAndItsControlsEscaped) {
  ASSERT_TRUE(StartWindow(100, 30));
  auto bot = Join("127.0.0.4", "J\xf6rg\x1b[2J\x9b", {});
  // The name column may be too narrow for the whole address: its start will do.
  const std::string start = "J\xc3\xb6rg^[[2J\xe2\x80\xba - [127.0";
  ASSERT_TRUE(tmux_.WaitFor([&](const std::string& s) { return !LineWith(s, start).empty(); }, kJoinsMs))
      << tmux_.Screen();
  StopWindow();
}

TEST_F(TmuxPlayersTest, KickPlayerDropsTheSelectedPlayerOnly) {
  ASSERT_TRUE(StartWindow(100, 30));
  auto stay = Join("127.0.0.2", "Stay", {});
  auto goner = Join("127.0.0.3", "Goner", {});
  const std::string stayLabel = RowLabel("Stay", "127.0.0.2");
  const std::string gonerLabel = RowLabel("Goner", "127.0.0.3");
  ASSERT_TRUE(tmux_.WaitFor([&](const std::string& s) { return Has(s, stayLabel) && Has(s, gonerLabel); }, kJoinsMs))
      << tmux_.Screen();

  // The rows are in the server's order; the second one is to be kicked.
  const std::string screen = tmux_.Screen();
  const bool stayFirst = screen.find(stayLabel) < screen.find(gonerLabel);
  const std::string secondLabel = stayFirst ? gonerLabel : stayLabel;
  const std::string firstLabel = stayFirst ? stayLabel : gonerLabel;
  Child& kicked = stayFirst ? *goner : *stay;
  Child& kept = stayFirst ? *stay : *goner;

  const auto kickBefore = AttributesOf(tmux_.StyledScreen(), "Kick Player");
  ASSERT_TRUE(kickBefore) << screen;
  EXPECT_TRUE(*kickBefore & kCellDim) << "Kick Player enabled with no player selected\n" << screen;

  // The player list gets the keyboard, then Down twice: the first row, then
  // the second.
  ASSERT_TRUE(FocusPlayerList(firstLabel));
  tmux_.Keys("Down");
  tmux_.Keys("Down");

  // The second row is drawn selected and the button comes alive.
  const bool ready = tmux_.WaitForStyled([&](const std::vector<StyledLine>& styled) {
    const auto row = AttributesOf(styled, secondLabel);
    const auto other = AttributesOf(styled, firstLabel);
    const auto kick = AttributesOf(styled, "Kick Player");
    return row && other && kick && (*row & kCellReverse) && !(*other & kCellReverse) && !(*kick & kCellDim);
  });
  ASSERT_TRUE(ready) << "second row not selected or Kick Player still disabled\n" << tmux_.Screen();

  tmux_.Keys("M-k");
  EXPECT_EQ(kicked.Wait(kStopMs), 3) << kicked.Transcript();
  EXPECT_TRUE(kicked.FindExact(Stream::kOut, "kicked")) << kicked.Transcript();
  std::string after;
  EXPECT_TRUE(tmux_.WaitFor(
      [&](const std::string& s) {
        after = s;
        return !Has(s, secondLabel) && Has(s, firstLabel) &&
               ValueOf(s, "Current Players:") == "1/" + std::to_string(kPlayerLimit);
      },
      kJoinsMs))
      << after;
  EXPECT_FALSE(kept.Wait(0)) << "the other player was dropped too\n" << kept.Transcript();
  EXPECT_EQ(ValueOf(after, "Peak Players:"), "2") << after;

  StopWindow();
  // The client that was not kicked still plays and leaves when told to.
  kept.Signal(SIGTERM);
  EXPECT_EQ(kept.Wait(kStopMs), 0) << kept.Transcript();
}

// "Ban..." in the terminal: Delete on the selected row opens the ban dialog
// (a plain b there finds a row, so typing meant elsewhere bans nobody); the
// duration and reason typed there ban the player's address in the file,
// kick the player and count in the window.
TEST_F(TmuxPlayersTest, BanKeyOnTheSelectedRowBansThePlayerWithDurationAndReason) {
  ASSERT_TRUE(StartWindow(100, 30));
  auto target = Join("127.0.0.4", "Target", {});
  const std::string label = RowLabel("Target", "127.0.0.4");
  ASSERT_TRUE(tmux_.WaitFor([&](const std::string& s) { return Has(s, label); }, kJoinsMs)) << tmux_.Screen();
  ASSERT_TRUE(FocusPlayerList(label));
  tmux_.Keys("Down");
  ASSERT_TRUE(tmux_.WaitForStyled([&](const std::vector<StyledLine>& styled) {
    const auto row = AttributesOf(styled, label);
    return row && (*row & kCellReverse);
  })) << tmux_.Screen();

  EXPECT_TRUE(Has(tmux_.Screen(), "Del Ban")) << "the key line names the key\n" << tmux_.Screen();
  tmux_.Keys("DC");
  ASSERT_TRUE(tmux_.WaitForText("Ban client")) << tmux_.Screen();
  EXPECT_TRUE(Has(tmux_.Screen(), "\"Target\" 127.0.0.4")) << tmux_.Screen();
  tmux_.Text("30m");
  tmux_.Keys("Tab");
  tmux_.Text("camping");
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.WaitForText("127.0.0.4 for 30m (reason: camping)")) << tmux_.Screen();
  EXPECT_EQ(target->Wait(kStopMs), 3) << target->Transcript();
  EXPECT_NE(work_.Read("IPBANLIST.txt").find("reason=camping\r\n127.0.0.4\r\n"), std::string::npos)
      << work_.Read("IPBANLIST.txt");
  EXPECT_TRUE(tmux_.WaitFor([](const std::string& s) { return Has(LineWith(s, "Game Type:"), "bans: "); }))
      << tmux_.Screen();
  StopWindow();
}

}  // namespace
}  // namespace e2e_test
