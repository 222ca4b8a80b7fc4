// The console window read off a real terminal at the sizes operators use
// (80x24, 100x32, 160x50): every label beside its value, the column headers
// whole, addresses whole, the rows the list hides announced and reachable,
// the console's last lines kept through a resize, and the keys an operator
// needs named on the screen. kormserv runs in tmux (see Tmux.h) and stand-in
// clients join it over loopback; each join holds the server for seconds.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Child.h"
#include "tests/e2e/ServerHarness.h"
#include "tests/e2e/Tmux.h"
#include "tests/e2e/TmuxServerTest.h"
#include "tests/e2e/Workspace.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;

constexpr const char* kDuration = R"(\d\dm:\d\ds)";

struct LabelValue {
  std::string label;
  std::string value;  // a pattern for the word after the label
};

// Every label of the window and what its value looks like.
std::vector<LabelValue> LabelsAndValues(const std::string& players) {
  return {
      {"Server Name:", "KORMServ"}, {"Game Type:", "Deathmatch"},          {"Running Time:", kDuration},
      {"Peak Players:", R"(\d+)"},  {"Total Players:", R"(\d+)"},          {"Time in Level:", kDuration},
      {"Average Ping:", R"(\d+)"},  {"Current Players:", players + "/16"},
  };
}

// The blanks between a label and the word after it on its line, or -1.
int GapAfter(const std::string& screen, const std::string& label) {
  const std::string line = LineWith(screen, label);
  if (line.empty()) return -1;
  const size_t from = line.find(label) + label.size();
  const size_t word = line.find_first_not_of(' ', from);
  return word == std::string::npos ? -1 : static_cast<int>(word - from);
}

void ExpectLabelsBesideValues(const std::string& screen, const std::string& players) {
  for (const LabelValue& lv : LabelsAndValues(players)) {
    const std::optional<std::string> value = ValueOf(screen, lv.label);
    ASSERT_TRUE(value) << lv.label << " has no value on its line\n" << screen;
    EXPECT_TRUE(std::regex_match(*value, std::regex(lv.value))) << lv.label << " " << *value << "\n" << screen;
    const int gap = GapAfter(screen, lv.label);
    EXPECT_GE(gap, 1) << lv.label << "\n" << screen;
    EXPECT_LE(gap, 8) << lv.label << " stands far from its value\n" << screen;
  }
}

// The words of the list's header line, in order.
std::vector<std::string> HeaderWords(const std::string& screen) {
  std::istringstream in(LineWith(screen, "Kills"));
  std::vector<std::string> words;
  for (std::string w; in >> w;) {
    if (w == "Id" || w == "Name" || w == "Ping" || w == "Kills" || w == "Score" || w == "Lives" || w == "Time") {
      words.push_back(w);
    }
  }
  return words;
}

const std::vector<std::string> kHeaders = {"Id", "Name", "Ping", "Kills", "Score", "Lives", "Time"};

// Player rows: Ping, Kills, Score, Lives and Time in a row (the Name cell
// may have been cut).
int CountPlayerRows(const std::string& screen) {
  static const std::regex row(R"(\d+ +\d+ +\d+ +\d+ +\d+m:\d\ds)");
  int rows = 0;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) rows += std::regex_search(line, row) ? 1 : 0;
  return rows;
}

std::vector<std::string> Lines(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line above the first one holding `text` (empty when none).
std::string LineAbove(const std::string& screen, const std::string& text) {
  const std::vector<std::string> lines = Lines(screen);
  for (size_t i = 1; i < lines.size(); ++i) {
    if (Has(lines[i], text)) return lines[i - 1];
  }
  return {};
}

// How many lines lie between the first holding `top` and the next holding
// `bottom`, or -1.
int LinesBetween(const std::string& screen, const std::string& top, const std::string& bottom) {
  const std::vector<std::string> lines = Lines(screen);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!Has(lines[i], top)) continue;
    for (size_t j = i + 1; j < lines.size(); ++j) {
      if (Has(lines[j], bottom)) return static_cast<int>(j - i - 1);
    }
  }
  return -1;
}

// The line's characters, one per cell (the screen is UTF-8).
std::u32string Cells(const std::string& line) {
  std::u32string out;
  for (size_t i = 0; i < line.size();) {
    const auto b = static_cast<unsigned char>(line[i]);
    const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (size_t k = 1; k < n && i + k < line.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

// Bottom corners that join no line: a frame's lower corner must have its
// side above it and its bottom line beside it (a corner left standing next
// to another frame's corner is what a misaligned frame leaves).
int StrayCorners(const std::string& screen) {
  std::vector<std::u32string> rows;
  for (const std::string& line : Lines(screen)) rows.push_back(Cells(line));
  const auto at = [&](size_t y, long x) -> char32_t {
    return x >= 0 && static_cast<size_t>(x) < rows[y].size() ? rows[y][static_cast<size_t>(x)] : U' ';
  };
  const std::u32string goesDown = U"\u2502\u250C\u2510", goesRight = U"\u2500\u250C\u2514",
                       goesLeft = U"\u2500\u2510\u2518";
  int stray = 0;
  for (size_t y = 1; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      const long cx = static_cast<long>(x);
      if (rows[y][x] == U'\u2518') {  // bottom right
        stray += goesDown.find(at(y - 1, cx)) == std::u32string::npos ||
                 goesRight.find(at(y, cx - 1)) == std::u32string::npos;
      } else if (rows[y][x] == U'\u2514') {  // bottom left
        stray += goesDown.find(at(y - 1, cx)) == std::u32string::npos ||
                 goesLeft.find(at(y, cx + 1)) == std::u32string::npos;
      }
    }
  }
  return stray;
}

// Whether the window was drawn for a terminal `cols` wide: its caption is
// centred on the top line.
bool DrawnAtWidth(const std::string& screen, int cols) {
  const std::string caption = "Tessel's Korm Dedicated Server V1.0.3";
  const std::vector<std::string> lines = Lines(screen);
  return !lines.empty() && lines[0].find(caption) == (static_cast<size_t>(cols) - caption.size()) / 2;
}

std::string LastLine(const std::string& screen) {
  std::string s = screen;
  while (!s.empty() && s.back() == '\n') s.pop_back();
  const size_t at = s.rfind('\n');
  return at == std::string::npos ? s : s.substr(at + 1);
}

class TmuxLayoutTest : public TmuxServerTest {
 protected:
  // Presses Tab until the key line names `keys` (the focused area's keys).
  bool TabUntilKeyLine(const std::string& keys) {
    for (int tab = 0; tab < 12; ++tab) {
      if (Has(LastLine(tmux_.Screen()), keys)) return true;
      const std::string before = LastLine(tmux_.Screen());
      tmux_.Keys("Tab");
      tmux_.WaitFor([&](const std::string& s) { return LastLine(s) != before; }, 2'000);
    }
    return Has(LastLine(tmux_.Screen()), keys);
  }
};

TEST_F(TmuxLayoutTest, SmallestTerminalShowsSixRowsAndSaysMoreAreThere) {
  ASSERT_TRUE(StartWindow(80, 24));
  auto bots = JoinMany({"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal"});
  std::string screen;
  ASSERT_TRUE(tmux_.WaitFor(
      [&](const std::string& s) {
        screen = s;
        return ValueOf(s, "Current Players:") == "8/16";
      },
      kJoinsMs))
      << screen;

  ExpectLabelsBesideValues(screen, "8");
  EXPECT_EQ(HeaderWords(screen), kHeaders) << screen;
  EXPECT_EQ(CountPlayerRows(screen), 6) << screen;
  EXPECT_TRUE(Has(LineAbove(screen, "Kills"), "\u25BC 2 more")) << screen;
  // At 80 columns each row shows its name first; the address gives way.
  const std::regex named(R"(\d (Ann|Bob|Cid|Dee|Eve|Fay|Gus|Hal) - \[)");
  int rowsNamed = 0;
  for (const std::string& line : Lines(screen)) rowsNamed += std::regex_search(line, named) ? 1 : 0;
  EXPECT_EQ(rowsNamed, 6) << screen;
  // Five console lines at least between the frame's top and the input line.
  EXPECT_GE(LinesBetween(screen, "\u2500 Console ", "Clear Console]"), 5) << screen;

  // The list takes the keyboard and scrolls to its end: now the rows above
  // are the hidden ones.
  ASSERT_TRUE(TabUntilKeyLine("Select")) << tmux_.Screen();
  tmux_.Keys("End");
  EXPECT_TRUE(tmux_.WaitFor([](const std::string& s) { return Has(LineAbove(s, "Kills"), "\u25B2 2 more"); }))
      << tmux_.Screen();
  EXPECT_EQ(CountPlayerRows(tmux_.Screen()), 6) << tmux_.Screen();
  tmux_.Keys("Home");
  EXPECT_TRUE(tmux_.WaitFor([](const std::string& s) { return Has(LineAbove(s, "Kills"), "\u25BC 2 more"); }))
      << tmux_.Screen();
  StopWindow();
}

TEST_F(TmuxLayoutTest, LongNamesFitFromAHundredColumnsAndTheConsoleSurvivesResizes) {
  ASSERT_TRUE(StartWindow(100, 32));
  const std::string name = "Abcdefghijklmnopqrstuvwxyz123";  // the longest name a client may have
  ASSERT_EQ(name.size(), 29u);
  auto bots = JoinMany({name});
  const std::string label = name + " - [127.0.0.2]";
  ASSERT_TRUE(tmux_.WaitForText(label, kJoinsMs)) << tmux_.Screen();
  std::string screen = tmux_.Screen();
  ExpectLabelsBesideValues(screen, "1");
  EXPECT_EQ(HeaderWords(screen), kHeaders) << screen;
  // The name column has room for the widest address too.
  const std::string header = LineWith(screen, "Kills");
  EXPECT_GE(header.find("Ping") - header.find("Name"), name.size() + std::string(" - [255.255.255.255] ").size())
      << screen;
  EXPECT_TRUE(Has(screen, "UDP port " + std::to_string(port_))) << screen;

  // More console lines than the console shows, the last one known.
  for (int i = 0; i < 8; ++i) {
    tmux_.Text("status");
    tmux_.Keys("Enter");
  }
  tmux_.Text("say last words");
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.WaitForText("Server says: last words")) << tmux_.Screen();

  struct Size {
    int cols, rows;
  };
  for (const Size size : {Size{160, 50}, Size{80, 24}, Size{100, 30}, Size{100, 32}}) {
    SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
    tmux_.Resize(size.cols, size.rows);
    ASSERT_TRUE(tmux_.WaitFor([&](const std::string& s) { return DrawnAtWidth(s, size.cols); })) << tmux_.Screen();
    EXPECT_TRUE(Has(LastLine(tmux_.Screen()), "F1 Help")) << tmux_.Screen();
    EXPECT_TRUE(tmux_.WaitForText("Server says: last words", 2'000)) << tmux_.Screen();
    screen = tmux_.Screen();
    ExpectLabelsBesideValues(screen, "1");
    EXPECT_EQ(HeaderWords(screen), kHeaders) << screen;
    EXPECT_EQ(StrayCorners(screen), 0) << screen;
    // From 100 columns the name and the address show whole; at 80 the name
    // shows first, cut where the column ends, the address hidden.
    if (size.cols >= 100) {
      EXPECT_TRUE(Has(screen, label)) << screen;
    } else {
      EXPECT_TRUE(std::regex_search(screen, std::regex(R"(Abcdefghij\w*~ )"))) << screen;
      EXPECT_FALSE(Has(screen, "[127.0.0.2]")) << screen;
    }
  }

  // PageUp and PageDown scroll the console while the input line keeps the
  // keyboard.
  tmux_.Keys("PageUp");
  tmux_.Keys("PageUp");
  EXPECT_TRUE(tmux_.WaitFor([](const std::string& s) { return !Has(s, "Server says: last words"); })) << tmux_.Screen();
  tmux_.Keys("PageDown");
  tmux_.Keys("PageDown");
  tmux_.Keys("PageDown");
  EXPECT_TRUE(tmux_.WaitForText("Server says: last words")) << tmux_.Screen();
  StopWindow();
}

// A resize that arrives while the program waits to see whether an ESC
// starts a key sequence must not swallow the Escape.
TEST_F(TmuxLayoutTest, AnEscapeThatMeetsAResizeStillAsksBeforeStopping) {
  ASSERT_TRUE(StartWindow(100, 30));
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE("round " + std::to_string(i));
    const int rows = i % 2 == 0 ? 32 : 30;
    tmux_.ResizeWithKeys(100, rows, "Escape");
    ASSERT_TRUE(tmux_.WaitForText("Are you sure you want to stop the server?")) << tmux_.Screen();
    tmux_.Keys("M-n");
    ASSERT_TRUE(tmux_.WaitFor([](const std::string& s) { return !Has(s, "Are you sure"); })) << tmux_.Screen();
    // The window takes the new size too: its key line is the terminal's last.
    ASSERT_TRUE(tmux_.WaitFor([&](const std::string& s) {
      const std::vector<std::string> lines = Lines(s);
      return lines.size() >= static_cast<size_t>(rows) && Has(lines[rows - 1], "F1 Help");
    })) << tmux_.Screen();
  }
  StopWindow();
}

TEST_F(TmuxLayoutTest, KeysAreNamedOnTheScreenAndInTheHelp) {
  ASSERT_TRUE(StartWindow(80, 24));
  std::string screen = tmux_.Screen();
  // The key line names the input line's keys (PgUp and PgDn scroll the
  // console from there) and the keys of the buttons that have no letter;
  // the input line has its prompt.
  for (const char* hint : {"F1 Help", "Enter Send", "PgUp PgDn Scroll", "F2 Clear Console", "F10 Terminate Server"}) {
    EXPECT_TRUE(Has(LastLine(screen), hint)) << hint << "\n" << screen;
  }
  EXPECT_TRUE(std::regex_search(LineWith(screen, "Clear Console]"), std::regex("\u2502 *> "))) << screen;
  ExpectLabelsBesideValues(screen, "0");
  EXPECT_EQ(HeaderWords(screen), kHeaders) << screen;

  tmux_.Keys("F1");
  ASSERT_TRUE(tmux_.WaitForText("Alt+letter")) << tmux_.Screen();
  screen = tmux_.Screen();
  for (const char* line : {"F10", "Clear Console", "PgUp, PgDn"}) {
    EXPECT_TRUE(Has(screen, line)) << line << "\n" << screen;
  }
  // At 24 rows the help scrolls; its end shows the console's commands.
  tmux_.Keys("End");
  ASSERT_TRUE(tmux_.WaitForText("Console commands")) << tmux_.Screen();
  screen = tmux_.Screen();
  for (const char* line : {"status", "kick <id>", "ban <id>", "say <text>"}) {
    EXPECT_TRUE(Has(screen, line)) << line << "\n" << screen;
  }
  // Escape closes the help only.
  tmux_.Keys("Escape");
  ASSERT_TRUE(tmux_.WaitFor([](const std::string& s) { return !Has(s, "Alt+letter") && !Has(s, "Console commands"); }))
      << tmux_.Screen();
  EXPECT_FALSE(Has(tmux_.Screen(), "Are you sure")) << tmux_.Screen();

  // The list's keys once it has the keyboard.
  ASSERT_TRUE(TabUntilKeyLine("Select")) << tmux_.Screen();
  EXPECT_TRUE(Has(LastLine(tmux_.Screen()), "PgUp PgDn Page")) << tmux_.Screen();

  tmux_.Keys("F2");
  EXPECT_TRUE(tmux_.WaitFor([](const std::string& s) { return !Has(s, "Server is running."); })) << tmux_.Screen();
  tmux_.Keys("F10");
  ASSERT_TRUE(tmux_.WaitForText("Are you sure you want to stop the server?")) << tmux_.Screen();
  tmux_.Keys("M-y");
  ASSERT_TRUE(tmux_.WaitForExit()) << tmux_.Screen();
  EXPECT_EQ(tmux_.ExitStatus(), "0\n");
}

TEST_F(TmuxLayoutTest, TheChoosersListOpensAndLettersJump) {
  ASSERT_TRUE(tmux_.Start(work_, 80, 24, "-port " + std::to_string(port_)));
  ASSERT_TRUE(tmux_.WaitForText("Server Config File:")) << tmux_.Screen();
  // A letter picks the first configuration starting with it.
  tmux_.Keys("h");
  ASSERT_TRUE(tmux_.WaitForText("Hunt")) << tmux_.Screen();
  // The list opens with every configuration in it, for F4 and Alt+Down.
  for (const char* open : {"F4", "M-Down"}) {
    SCOPED_TRACE(open);
    tmux_.Keys(open);
    ASSERT_TRUE(tmux_.WaitFor([](const std::string& s) { return Has(s, "Overrun") && Has(s, "Survivor"); }))
        << tmux_.Screen();
    tmux_.Keys("Escape");
    ASSERT_TRUE(tmux_.WaitFor([](const std::string& s) { return !Has(s, "Overrun"); })) << tmux_.Screen();
  }
  // Space opens it too; a letter marks, Enter takes the marked one.
  tmux_.Keys("Space");
  ASSERT_TRUE(tmux_.WaitForText("Survivor")) << tmux_.Screen();
  tmux_.Keys("e");
  tmux_.Keys("Enter");
  ASSERT_TRUE(tmux_.WaitFor([](const std::string& s) { return !Has(s, "Survivor") && Has(s, "Evac"); }))
      << tmux_.Screen();
  tmux_.Keys("Enter");
  EXPECT_TRUE(tmux_.WaitFor([](const std::string& s) { return Has(LineWith(s, "Game Type:"), "Evacuation"); }))
      << tmux_.Screen();
  StopWindow();
}

}  // namespace
}  // namespace e2e_test
