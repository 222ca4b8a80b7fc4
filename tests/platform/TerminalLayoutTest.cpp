// The console window and the chooser laid out on terminal grids: every shown
// control inside the grid, none overlapping another (frames excepted, which
// hold theirs), each big enough for its text, and the template's order kept.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/frontend/terminal/CellLayout.h"
#include "platform/window/Button.h"
#include "res/ControlIds.h"
#include "res/Resources.h"

namespace platform_test {

namespace {

using terminal::CellRect;
using window::ControlKind;

const window::DialogTemplate& Tmpl(int id) {
  const window::DialogTemplate* t = res::LoadDialogTemplate(id);
  EXPECT_NE(t, nullptr);
  return *t;
}

size_t IndexOf(const window::DialogTemplate& t, int id, const std::string& text = "") {
  for (size_t i = 0; i < t.controls.size(); ++i) {
    if (t.controls[i].id == id && (text.empty() || t.controls[i].text == text)) return i;
  }
  ADD_FAILURE() << "no control " << id << " " << text;
  return 0;
}

bool Encloses(const CellRect& frame, const CellRect& c) {
  return c.x > frame.x && c.y > frame.y && c.x + c.w < frame.x + frame.w && c.y + c.h < frame.y + frame.h;
}

// Checks the rules every usable layout keeps.
void ExpectSound(const window::DialogTemplate& t, const terminal::DialogLayout& l, int cols, int rows) {
  ASSERT_TRUE(l.fits) << cols << "x" << rows;
  ASSERT_EQ(l.controls.size(), t.controls.size());
  const CellRect screen{0, 0, cols, rows};
  for (size_t i = 0; i < t.controls.size(); ++i) {
    const auto& c = t.controls[i];
    const CellRect& r = l.controls[i];
    const std::string name = c.text + " (" + std::to_string(c.id) + ")";
    if (c.style & window::kStyleHidden) {
      EXPECT_TRUE(r.Empty()) << name;
      continue;
    }
    EXPECT_FALSE(r.Empty()) << name;
    EXPECT_TRUE(r.Inside(screen)) << name;
    const int text = static_cast<int>(window::LabelText(c.text).size());
    if (c.kind == ControlKind::kStatic && c.id == window::kNoId) {
      EXPECT_GE(r.w, text) << name;
    }
    if (c.kind == ControlKind::kButton) {
      EXPECT_GE(r.w, text + 2) << name;
    }
    if (c.kind == ControlKind::kListView) {
      EXPECT_GE(r.h, 2) << name;
    }
    for (size_t j = i + 1; j < t.controls.size(); ++j) {
      const CellRect& o = l.controls[j];
      if (o.Empty()) continue;
      const bool iFrame = c.kind == ControlKind::kGroupBox, jFrame = t.controls[j].kind == ControlKind::kGroupBox;
      if (iFrame && Encloses(r, o)) continue;
      if (jFrame && Encloses(o, r)) continue;
      // Frames one above the other may share the border line between them.
      if (iFrame && jFrame && (r.y + r.h - 1 == o.y || o.y + o.h - 1 == r.y)) continue;
      EXPECT_FALSE(r.Intersects(o)) << name << " overlaps " << t.controls[j].text;
    }
  }
}

TEST(TerminalLayout, ConsoleWindowFitsSmallAndLargeTerminals) {
  const auto& t = Tmpl(res::kIddServer);
  for (auto [cols, rows] : {std::pair{80, 23}, std::pair{100, 29}, std::pair{120, 40}, std::pair{200, 59}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    ExpectSound(t, terminal::LayoutDialog(t, cols, rows), cols, rows);
  }
}

// The sizes the console window gets on 80x24, 100x32 and 160x50 terminals:
// the title bar above it and the key line below it take a row each.
constexpr std::pair<int, int> kTerminalClients[] = {{80, 22}, {100, 30}, {160, 48}};

struct LabelPair {
  const char* label;
  int valueId;
};
constexpr LabelPair kLabelPairs[] = {
    {"Server Name:", res::kIdcServerName},   {"Game Type:", res::kIdcGameType},
    {"Running Time:", res::kIdcRunningTime}, {"Peak Players:", res::kIdcPeak},
    {"Total Players:", res::kIdcTotal},      {"Time in Level:", res::kIdcLevelTime},
    {"Current Players:", res::kIdcPlayers},  {"Average Ping:", res::kIdcAvgPing},
};

TEST(TerminalLayout, EachLabelStandsBesideItsValueWithBlanksAround) {
  const auto& t = Tmpl(res::kIddServer);
  for (auto [cols, rows] : kTerminalClients) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    const auto l = terminal::LayoutDialog(t, cols, rows);
    ExpectSound(t, l, cols, rows);
    for (const LabelPair& p : kLabelPairs) {
      const CellRect& label = l.controls[IndexOf(t, window::kNoId, p.label)];
      const CellRect& value = l.controls[IndexOf(t, p.valueId)];
      const int textEnd = label.x + static_cast<int>(std::string(p.label).size());
      EXPECT_EQ(value.y, label.y) << p.label;
      EXPECT_GT(value.x, textEnd) << p.label;  // a blank between them
      // Nothing else stands between a label and its value.
      for (size_t i = 0; i < t.controls.size(); ++i) {
        const CellRect& o = l.controls[i];
        if (o.Empty() || t.controls[i].kind == ControlKind::kGroupBox || o.y != label.y) continue;
        EXPECT_FALSE(o.x > label.x && o.x < value.x) << t.controls[i].text << " between " << p.label;
      }
    }
    // Side by side, no two controls touch; a label after a value keeps two
    // blanks so the value does not read as the label's.
    for (size_t i = 0; i < t.controls.size(); ++i) {
      for (size_t j = 0; j < t.controls.size(); ++j) {
        const CellRect& a = l.controls[i];
        const CellRect& b = l.controls[j];
        if (i == j || a.Empty() || b.Empty() || t.controls[i].kind == ControlKind::kGroupBox ||
            t.controls[j].kind == ControlKind::kGroupBox || a.y + a.h <= b.y || b.y + b.h <= a.y || b.x < a.x + a.w) {
          continue;
        }
        const bool labelAfterValue = t.controls[j].kind == ControlKind::kStatic && t.controls[j].id == window::kNoId &&
                                     !(t.controls[i].kind == ControlKind::kStatic && t.controls[i].id == window::kNoId);
        EXPECT_GE(b.x - (a.x + a.w), labelAfterValue ? 2 : 1) << t.controls[i].text << " | " << t.controls[j].text;
      }
    }
  }
}

TEST(TerminalLayout, TheSmallestTerminalShowsSixPlayerRowsAndFiveConsoleLines) {
  const auto& t = Tmpl(res::kIddServer);
  for (auto [cols, rows] : kTerminalClients) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    const auto l = terminal::LayoutDialog(t, cols, rows);
    ASSERT_TRUE(l.fits);
    EXPECT_GE(l.controls[IndexOf(t, res::kIdcPlayerList)].h, 1 + 6);  // the header and six rows
    EXPECT_GE(l.controls[IndexOf(t, res::kIdcConsole)].h, 5);
  }
  // Below that the window still fits, with less of each.
  const auto tight = terminal::LayoutDialog(t, 80, 18);
  ExpectSound(t, tight, 80, 18);
  EXPECT_LT(tight.controls[IndexOf(t, res::kIdcPlayerList)].h, 7);
}

TEST(TerminalLayout, KeepsTheTemplateOrderAndAlignment) {
  const auto& t = Tmpl(res::kIddServer);
  for (int cols : {80, 200}) {
    const auto l = terminal::LayoutDialog(t, cols, cols == 80 ? 23 : 59);
    const auto& name = l.controls[IndexOf(t, window::kNoId, "Server Name:")];
    const auto& gameType = l.controls[IndexOf(t, window::kNoId, "Game Type:")];
    const auto& running = l.controls[IndexOf(t, window::kNoId, "Running Time:")];
    const auto& nameValue = l.controls[IndexOf(t, res::kIdcServerName)];
    const auto& players = l.controls[IndexOf(t, res::kIdcPlayerList)];
    const auto& levels = l.controls[IndexOf(t, res::kIdcLevelList)];
    const auto& output = l.controls[IndexOf(t, res::kIdcConsole)];
    const auto& input = l.controls[IndexOf(t, res::kIdcConsoleInput)];
    const auto& next = l.controls[IndexOf(t, res::kIdcNextLevel)];
    const auto& select = l.controls[IndexOf(t, res::kIdcSelectLevel)];
    // Labels of one column stay one column, rows stay in their order.
    EXPECT_EQ(name.x, gameType.x);
    EXPECT_EQ(name.x, running.x);
    EXPECT_LT(name.y, gameType.y);
    EXPECT_LT(gameType.y, running.y);
    EXPECT_EQ(nameValue.y, name.y);
    EXPECT_GT(nameValue.x, name.x + name.w - 1);
    // Player list left of the level list, console below both, input below output.
    EXPECT_LT(players.x + players.w, levels.x);
    EXPECT_GT(output.y, players.y + players.h);
    EXPECT_GT(input.y, output.y + output.h - 1);
    // Next Level comes before Select Level in reading order.
    EXPECT_TRUE(next.y < select.y || (next.y == select.y && next.x < select.x));
  }
}

TEST(TerminalLayout, LargeTerminalUsesTheRoomProportionally) {
  const auto& t = Tmpl(res::kIddServer);
  const auto l = terminal::LayoutDialog(t, 200, 59);
  ASSERT_TRUE(l.fits);
  EXPECT_FALSE(l.compactButtons);
  const auto& output = l.controls[IndexOf(t, res::kIdcConsole)];
  // 473 of 505 dialog units wide, 52 of 270 high: the proportional size,
  // and in height the blank margin of its frame above and below it too.
  EXPECT_NEAR(output.w, 473 * 200 / 505, 2);
  const auto& frame = l.controls[IndexOf(t, window::kNoId, "Console")];
  const auto& input = l.controls[IndexOf(t, res::kIdcConsoleInput)];
  EXPECT_GE(output.h, 52 * 59 / 270);
  EXPECT_EQ(output.y, frame.y + 1);
  EXPECT_EQ(output.y + output.h, input.y);
  const auto& next = l.controls[IndexOf(t, res::kIdcNextLevel)];
  const auto& select = l.controls[IndexOf(t, res::kIdcSelectLevel)];
  EXPECT_EQ(next.y, select.y);  // nothing needed stacking
}

TEST(TerminalLayout, TooSmallIsReportedNotHidden) {
  const auto& t = Tmpl(res::kIddServer);
  const auto l = terminal::LayoutDialog(t, 40, 10);
  EXPECT_FALSE(l.fits);
  EXPECT_EQ(l.controls.size(), t.controls.size());
}

TEST(TerminalLayout, ChooserAtItsNaturalSize) {
  const auto& t = Tmpl(res::kIddSelectConfig);
  const int cols = terminal::NaturalColumns(t), rows = terminal::NaturalRows(t);
  EXPECT_EQ(cols, 40);
  EXPECT_EQ(rows, 10);
  const auto l = terminal::LayoutDialog(t, cols, rows);
  ExpectSound(t, l, cols, rows);
  const auto& ok = l.controls[IndexOf(t, res::kIdOk)];
  const auto& cancel = l.controls[IndexOf(t, res::kIdCancel)];
  EXPECT_EQ(ok.y, cancel.y);
  EXPECT_LT(ok.x + ok.w, cancel.x);
}

TEST(TerminalLayout, ButtonFaceShrinksToItsCell) {
  struct Case {
    const char* label;
    int width;
    const char* face;
  } cases[] = {
      {"&Next Level", 14, "[ Next Level ]"},
      {"&Next Level", 13, "[Next Level]"},
      {"OK", 20, "[ OK ]"},
      {"Fish && Chips", 12, "[Fish & Chips]"},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal::ButtonFace(c.label, c.width), c.face) << c.label;
}

}  // namespace

namespace {

// A table wide enough for its longest texts: granted where the terminal has
// the room, if need be by folding the side frame away, and dropped where it
// has not, the window still whole.
TEST(TerminalLayout, AWishedForTableWidthIsMetWhereTheRoomAllows) {
  const auto& t = Tmpl(res::kIddServer);
  const size_t players = IndexOf(t, res::kIdcPlayerList);
  const size_t levels = IndexOf(t, res::kIdcLevelList);
  std::vector<int> wishes(t.controls.size(), 0);
  wishes[players] = 88;  // lead, the number columns and a 29-letter name with an address
  struct Case {
    int cols, rows;
    bool met;
  } cases[] = {{100, 30, true}, {100, 22, true}, {160, 48, true}, {80, 22, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    const auto l = terminal::LayoutDialog(t, c.cols, c.rows, wishes);
    ExpectSound(t, l, c.cols, c.rows);
    EXPECT_EQ(l.controls[players].w >= 88, c.met) << l.controls[players].w;
    // The level list stays, with its rows, wherever it went.
    EXPECT_GE(l.controls[levels].h, 2);
  }
  // Without the wish the side frame stays beside the table.
  const auto plain = terminal::LayoutDialog(t, 100, 30);
  EXPECT_LT(plain.controls[players].x + plain.controls[players].w, plain.controls[levels].x);
}

}  // namespace

namespace {

bool IsFrame(const window::ControlTemplate& c) { return c.kind == ControlKind::kGroupBox; }
bool Stretches(const window::ControlTemplate& c) {
  return c.kind == ControlKind::kListView || (c.kind == ControlKind::kEdit && (c.style & window::kStyleMultiLine));
}

// The innermost frame around control i, or -1.
int FrameOf(const window::DialogTemplate& t, const terminal::DialogLayout& l, size_t i) {
  int best = -1;
  for (size_t g = 0; g < t.controls.size(); ++g) {
    if (g == i || !IsFrame(t.controls[g]) || l.controls[g].Empty() || !Encloses(l.controls[g], l.controls[i])) continue;
    if (best < 0 || Encloses(l.controls[static_cast<size_t>(best)], l.controls[g])) best = static_cast<int>(g);
  }
  return best;
}

// Every terminal from 80x24 to 200x60, in steps of both sides, as the
// program lays the console window out (its player list wishing for room
// for a 29-letter name with its address, the values for their texts): the
// window fits; a long server name is whole from 100 columns; no two controls
// overlap; where two frames share a border line, the upper one's corners lie
// on the lower one's edge, so no corner stands beside the line; the player
// list and the console show what they must; and each list and the console
// take every row of their frame that nothing else stands on.
TEST(TerminalLayout, EverySizeFromTheSmallestToALargeTerminalKeepsTheRules) {
  const auto& t = Tmpl(res::kIddServer);
  std::vector<int> wishes(t.controls.size(), 0);
  wishes[IndexOf(t, res::kIdcPlayerList)] = 88;
  // And the value texts theirs: "KORMServ Demo Deathmatch", "Team Deathmatch".
  const size_t serverName = IndexOf(t, res::kIdcServerName);
  wishes[serverName] = 24;
  wishes[IndexOf(t, res::kIdcGameType)] = 15;
  const size_t levels = IndexOf(t, res::kIdcLevelList);
  for (int cols = 80; cols <= 200; cols += 10) {
    for (int screenRows = 24; screenRows <= 60; screenRows += 2) {
      const int rows = screenRows - 2;  // the title bar and the key line
      SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(screenRows));
      const auto l = terminal::LayoutDialog(t, cols, rows, wishes);
      ExpectSound(t, l, cols, rows);
      if (!l.fits) continue;
      EXPECT_GE(l.controls[IndexOf(t, res::kIdcPlayerList)].h, 1 + 6);
      EXPECT_GE(l.controls[IndexOf(t, res::kIdcConsole)].h, 5);
      // A level rotation of four shows whole from 30 rows on.
      if (screenRows >= 30) {
        EXPECT_GE(l.controls[levels].h, 4);
      }
      if (cols >= 100) {
        EXPECT_GE(l.controls[serverName].w, 24);
      }
      for (size_t a = 0; a < t.controls.size(); ++a) {
        const CellRect& up = l.controls[a];
        if (!IsFrame(t.controls[a]) || up.Empty()) continue;
        for (size_t b = 0; b < t.controls.size(); ++b) {
          const CellRect& down = l.controls[b];
          if (b == a || !IsFrame(t.controls[b]) || down.Empty() || up.y + up.h - 1 != down.y) continue;
          if (up.x + up.w <= down.x || down.x + down.w <= up.x) continue;
          EXPECT_GE(up.x, down.x) << t.controls[a].text << " over " << t.controls[b].text;
          EXPECT_LE(up.x + up.w, down.x + down.w) << t.controls[a].text << " over " << t.controls[b].text;
        }
      }
      for (size_t i = 0; i < t.controls.size(); ++i) {
        const CellRect& r = l.controls[i];
        if (!Stretches(t.controls[i]) || r.Empty()) continue;
        const int g = FrameOf(t, l, i);
        ASSERT_GE(g, 0) << t.controls[i].id;
        const CellRect& frame = l.controls[static_cast<size_t>(g)];
        int top = frame.y + 1, bottom = frame.y + frame.h - 1;
        for (size_t j = 0; j < t.controls.size(); ++j) {
          const CellRect& o = l.controls[j];
          if (j == i || o.Empty() || IsFrame(t.controls[j]) || !Encloses(frame, o)) continue;
          if (o.x + o.w <= r.x || r.x + r.w <= o.x) continue;
          if (o.y + o.h <= r.y) top = std::max(top, o.y + o.h);
          if (o.y >= r.y + r.h) bottom = std::min(bottom, o.y);
        }
        EXPECT_EQ(r.y, top) << t.controls[i].id << " leaves blank rows above it";
        EXPECT_EQ(r.y + r.h, bottom) << t.controls[i].id << " leaves blank rows below it";
      }
    }
  }
}

}  // namespace

}  // namespace platform_test
