// How a table fits the cells it gets in the terminal: which columns keep
// their width, what of a long name stays visible, how hidden rows are told,
// and how the console keeps its last lines when its size changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frontend/terminal/ControlPainter.h"
#include "platform/window/Edit.h"
#include "platform/window/ListView.h"

namespace platform_test {

namespace {

using window::ControlKind;
using window::ControlTemplate;

// A player table as the console window fills it: names with addresses, the
// client number as item data, numbers and a time.
struct PlayerTable {
  window::ListView list{
      ControlTemplate{1083, ControlKind::kListView, "List1", 17, 69, 335, 85, window::kStyleReportView}};
  PlayerTable() {
    const char* headings[] = {"Name", "Ping", "Kills", "Score", "Lives", "Time"};
    for (int c = 0; c < 6; ++c) list.InsertColumn(c, headings[c]);
    list.ShowItemData("Id");
    const std::vector<std::vector<std::string>> rows = {
        {"Ripper - [127.0.0.1]", "35", "7", "420", "2", "01m:05s"},
        {"AbcdefghijklmnopqrstuvwxyzABC - [255.255.255.255]", "1200", "113", "12345", "9", "123m:59s"},
    };
    for (size_t r = 0; r < rows.size(); ++r) {
      const int row = list.InsertItem(static_cast<int>(r), rows[r][0]);
      for (int c = 1; c < 6; ++c) list.SetItemText(row, c, rows[r][static_cast<size_t>(c)]);
      list.SetItemData(row, 100 + static_cast<int>(r));
    }
  }
};

TEST(TerminalList, HeadersAndNumbersKeepTheirWidthAndTheNameTakesTheRest) {
  PlayerTable t;
  // Id, Name, Ping, Kills, Score, Lives, Time; the widest cell or heading
  // and a blank.
  const std::vector<int> fixed = {4, 0, 5, 6, 6, 6, 9};
  for (int textWidth : {40, 51, 84, 140}) {
    SCOPED_TRACE(textWidth);
    const terminal::ListColumns cells = terminal::ListColumnCells(t.list, textWidth);
    ASSERT_EQ(cells.size(), 7u);
    int x = 0, others = 0;
    for (size_t c = 0; c < cells.size(); ++c) {
      EXPECT_EQ(cells[c].first, x) << c;
      x += cells[c].second;
      if (c != 1) {
        EXPECT_EQ(cells[c].second, fixed[c]) << c;
        others += fixed[c];
      }
    }
    EXPECT_EQ(cells[1].second, std::max(0, textWidth - others));
    EXPECT_LE(x, std::max(textWidth, others));
  }
  // With 86 text cells a 29-letter name and a full address fit.
  const terminal::ListColumns wide = terminal::ListColumnCells(t.list, 86);
  EXPECT_GE(wide[1].second - 1, 29 + 3 + 17);
}

// The name comes first: the address gives way as the column narrows, then
// the end of a long name, the cut marked with "~" (a narrow column at 80
// columns once showed only "~[127.0.0.8]", no name at all).
TEST(TerminalList, TheNameShowsFirstAndTheAddressAsFarAsThereIsRoom) {
  struct Case {
    const char* text;
    int room;
    const char* shown;
  } cases[] = {
      {"Ripper - [127.0.0.1]", 20, "Ripper - [127.0.0.1]"},
      {"Ripper - [127.0.0.1]", 17, "Ripper - [127.0.~"},
      {"Ripper - [127.0.0.1]", 12, "Ripper - [1~"},
      {"Ripper - [127.0.0.10]", 7, "Ripper~"},
      {"AbcdefghijklmnopqrstuvwxyzABC - [255.255.255.255]", 30, "AbcdefghijklmnopqrstuvwxyzABC~"},
      {"AbcdefghijklmnopqrstuvwxyzABC - [255.255.255.255]", 12, "Abcdefghijk~"},
      {"no address here", 6, "no ad~"},
      // The cut mark follows the last letter, not a blank.
      {"KORMServ Demo Deathmatch", 15, "KORMServ Demo~"},
      {"anything", 1, "~"},
      {"anything", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(terminal::FitCell(c.text, c.room), c.shown) << c.text << " in " << c.room;
}

TEST(TerminalList, HiddenRowsAreCountedInTheSign) {
  struct Case {
    int above, below;
    bool utf8;
    const char* sign;
  } cases[] = {
      {0, 0, true, ""},
      {0, 2, true, "\u25BC 2 more"},
      {3, 0, false, "^ 3 more"},
      {1, 4, false, "^v 5 more"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(terminal::MoreSign(c.above, c.below, c.utf8), c.sign) << c.above << "/" << c.below;
}

TEST(TerminalList, TheConsoleKeepsItsLastLinesWhenItsSizeChanges) {
  window::Edit console(
      ControlTemplate{1021, ControlKind::kEdit, "", 0, 0, 400, 52, window::kStyleMultiLine | window::kStyleReadOnly});
  console.SetWrapColumns(20);
  console.SetVisibleLineCount(5);
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + " of the console output\r\n";
  console.SetSel(0, -1);
  console.ReplaceSel(text);
  console.ScrollCaret();
  // Wider, then taller, then narrow and short again: the last line stays at
  // the bottom of the view each time, no blank lines below it.
  for (auto [columns, lines] : {std::pair{60, 5}, std::pair{60, 12}, std::pair{20, 3}, std::pair{200, 40}}) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(lines));
    console.SetWrapColumns(columns);
    console.SetVisibleLineCount(lines);
    console.ScrollCaret();
    EXPECT_EQ(console.GetFirstVisibleLine(), std::max(0, console.GetLineCount() - lines));
  }
  // A view scrolled back stays where it is, only never past the end.
  console.SetWrapColumns(60);
  console.SetVisibleLineCount(5);
  console.MoveCaret(0);
  console.ScrollCaret();
  ASSERT_EQ(console.GetFirstVisibleLine(), 0);
  console.SetVisibleLineCount(8);
  EXPECT_EQ(console.GetFirstVisibleLine(), 0);
}

}  // namespace

}  // namespace platform_test
