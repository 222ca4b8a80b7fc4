// Controls: list view rows, selection and notifications; edit line counting
// with wrapping and the trim of old console lines; sorted combo box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/ComboBox.h"
#include "platform/window/Edit.h"
#include "platform/window/ImageList.h"
#include "platform/window/ListView.h"

namespace platform_test {

namespace {

using namespace window;

// Collects what controls report to their dialog.
struct RecordingParent : ControlParent {
  std::vector<std::pair<int, NotifyCode>> notes;
  std::vector<int> commands;
  int changes = 0;
  void OnControlChanged(Control&) override { ++changes; }
  void OnControlCommand(int id) override { commands.push_back(id); }
  void OnControlNotify(int id, NotifyCode code) override { notes.emplace_back(id, code); }
};

struct ListTest : ::testing::Test {
  ListView list{ControlTemplate{1083, ControlKind::kListView, "List1", 17, 69, 335, 85, kStyleReportView}};
  RecordingParent parent;
  void SetUp() override {
    list.SetParent(&parent);
    for (const char* name : {"a", "b", "c", "d"}) list.InsertItem(list.GetItemCount(), name);
  }
  std::string Names() const {
    std::string s;
    for (int r = 0; r < list.GetItemCount(); ++r) s += list.GetItemText(r, 0);
    return s;
  }
};

// Inserting "x" at 1 gives a,x,b,c,d, so index 99 lands at 5, the end. A negative index adds
// nothing and returns -1. After deleting row 0, five rows remain at indices 0..4, so index 5 is
// out of range just like -1.
TEST_F(ListTest, InsertAndDeleteByIndex) {
  EXPECT_EQ(list.InsertItem(1, "x"), 1);
  EXPECT_EQ(list.InsertItem(99, "z"), 5);  // beyond the end appends
  EXPECT_EQ(list.InsertItem(-1, "bad"), -1);
  EXPECT_EQ(Names(), "axbcdz");
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_FALSE(list.DeleteItem(5));
  EXPECT_FALSE(list.DeleteItem(-1));
  EXPECT_EQ(Names(), "xbcdz");
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetNextSelected(), -1);
}

// Reading a column past the inserted ones gives an empty string rather than failing. Writing to a
// missing row returns false, and item data of a missing row reads as 0. Row(r).changes is a
// per-row counter that only rises when the row is marked for redrawing.
TEST_F(ListTest, CellsAndItemData) {
  list.InsertColumn(0, "Name");
  list.InsertColumn(1, "Ping");
  EXPECT_TRUE(list.SetItemText(2, 1, "50"));
  EXPECT_EQ(list.GetItemText(2, 1), "50");
  EXPECT_EQ(list.GetItemText(2, 5), "");
  EXPECT_FALSE(list.SetItemText(7, 0, "x"));
  EXPECT_TRUE(list.SetItemData(3, 1234));
  EXPECT_EQ(list.GetItemData(3), 1234);
  EXPECT_EQ(list.GetItemData(9), 0);
  // Writing the text a cell already shows does not redraw it.
  const uint64_t before = list.Row(2).changes;
  list.SetItemText(2, 1, "50");
  EXPECT_EQ(list.Row(2).changes, before);
  list.SetItemText(2, 1, "51");
  EXPECT_GT(list.Row(2).changes, before);
}

// Only the low four bits of the index are kept, so 16 wraps to 0 and 18 to 2, while 3 + 6 = 9 and
// 7 + 6 = 13 stay as they are.
TEST_F(ListTest, StateImageKeepsLowFourBits) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {9, 9}, {15, 15}, {16, 0}, {3 + 6, 9}, {7 + 6, 13}, {18, 2}};
  for (auto [given, kept] : cases) {
    list.SetItemStateImage(1, given);
    EXPECT_EQ(list.GetItemStateImage(1), kept) << given;
  }
  ImageList images(16, 16, 9);
  EXPECT_EQ(images.Add(Icon{}), 0);
  EXPECT_EQ(images.Add(Icon{}), 1);
  // State image indices count from one: StateImage(1) is the first icon added (Get(0)), and
  // StateImage(0) means no image at all.
  EXPECT_EQ(images.StateImage(1), images.Get(0));
  EXPECT_EQ(images.StateImage(0), nullptr);
  list.SetStateImageList(&images);
  EXPECT_EQ(list.GetStateImageList(), &images);
}

// The list allows one selected row, so selecting 3 also deselects 1. Each selected or deselected
// row sends its own kItemChanged. No notes were recorded while SetUp inserted the rows.
TEST_F(ListTest, SingleSelectionNotifiesEachChange) {
  list.SelectRow(1);
  list.SelectRow(3);
  EXPECT_EQ(list.GetNextSelected(), 3);
  EXPECT_FALSE(list.IsItemSelected(1));
  EXPECT_EQ(list.GetNextSelected(3), -1);
  // Select 1, then deselect 1 and select 3: three changes.
  EXPECT_EQ(parent.notes.size(), 3u);
  for (auto& n : parent.notes) EXPECT_EQ(n, std::make_pair(1083, NotifyCode::kItemChanged));
  list.SelectRow(3);  // no change, no notification
  EXPECT_EQ(parent.notes.size(), 3u);
  list.SelectRow(-1);  // a click on the empty part
  EXPECT_EQ(list.GetNextSelected(), -1);
  EXPECT_EQ(parent.notes.size(), 4u);
}

// The selection mark is a separate index from the selection. Inserting "top" at 0 shifts both by
// one, from 2 to 3 and from 1 to 2. Deleting the marked row 3 then clears the mark to -1.
TEST_F(ListTest, SelectionMarkIsApartFromTheSelection) {
  list.SelectRow(1);
  EXPECT_EQ(list.GetSelectionMark(), 1);
  list.SetSelectionMark(2);
  EXPECT_EQ(list.GetSelectionMark(), 2);
  EXPECT_EQ(list.GetNextSelected(), 1);
  // Rows inserted above move the mark and the selected row with their rows.
  list.InsertItem(0, "top");
  EXPECT_EQ(list.GetSelectionMark(), 3);
  EXPECT_EQ(list.GetNextSelected(), 2);
  list.DeleteItem(3);
  EXPECT_EQ(list.GetSelectionMark(), -1);
}

// The row is selected before the double click is reported, so the parent already sees row 2 as
// selected when kDoubleClick arrives.
TEST_F(ListTest, DoubleClickSelectsThenNotifies) {
  list.DoubleClickRow(2);
  ASSERT_EQ(parent.notes.size(), 2u);
  EXPECT_EQ(parent.notes[0].second, NotifyCode::kItemChanged);
  EXPECT_EQ(parent.notes[1].second, NotifyCode::kDoubleClick);
  EXPECT_EQ(list.GetNextSelected(), 2);
}

// Auto-sizing gives the last column whatever width the others leave: 502 - 200 = 302. At 100
// pixels that would be -100, so the column falls back to its heading's width of 30. Column 4 does
// not exist, so setting it fails.
TEST_F(ListTest, ColumnsAutoSizeFillsTheWidth) {
  EXPECT_EQ(list.WidthPixels(), 502);
  list.InsertColumn(0, "Name", Alignment::kLeft, 200);
  list.InsertColumn(1, "World");
  EXPECT_TRUE(list.SetColumnWidth(1, kAutoSizeUseHeader));
  EXPECT_EQ(list.GetColumnWidth(1), 302);
  list.SetSizePixels(100, 100);
  EXPECT_TRUE(list.SetColumnWidth(1, kAutoSizeUseHeader));
  EXPECT_EQ(list.GetColumnWidth(1), 30);  // never narrower than its heading
  EXPECT_FALSE(list.SetColumnWidth(4, 10));
}

// The range is inclusive, so (2, 2) marks row 2 alone and leaves row 1's counter unchanged.
TEST_F(ListTest, RedrawItemsMarksOnlyTheRow) {
  const uint64_t r1 = list.Row(1).changes, r2 = list.Row(2).changes;
  list.RedrawItems(2, 2);
  EXPECT_EQ(list.Row(1).changes, r1);
  EXPECT_GT(list.Row(2).changes, r2);
}

// --- edit ---

// The console output edit with a chosen wrap width.
struct ConsoleEdit : Edit {
  explicit ConsoleEdit(int wrapColumns)
      : Edit(ControlTemplate{1021, ControlKind::kEdit, "", 14, 189, 473, 52, kStyleMultiLine | kStyleReadOnly}) {
    SetWrapColumns(wrapColumns);
  }
};

// Moves the caret to the end and scrolls to it before inserting, so the text is appended and the
// observer reports it as an append. The CRLF ends the line, so the edit always ends in an empty
// last line.
void Append(Edit& e, std::string_view line) {
  e.SetSel(e.GetTextLength(), e.GetTextLength());
  e.ScrollCaret();
  e.ReplaceSel(std::string(line) + "\r\n");
}

// Lines break at CRLF and wrap every `wrap` characters, and each start is a character offset that
// counts the two break characters. For "abcdefghijklmnopqrstu\r\nx" at wrap 10, the starts are 0,
// 10 and 20, then 23 after "u" and the break. LineIndex one past the last line gives -1.
TEST(EditLines, CountedAsShownWithWrapping) {
  struct Case {
    const char* text;
    int wrap;
    int lines;
    std::vector<int> starts;
  } cases[] = {
      {"", 10, 1, {0}},
      {"a\r\nb\r\n", 10, 3, {0, 3, 6}},
      {"abcdefghij", 10, 1, {0}},
      {"abcdefghijk", 10, 2, {0, 10}},
      {"abcdefghijklmnopqrstu\r\nx", 10, 4, {0, 10, 20, 23}},
      {"\r\n\r\n", 5, 3, {0, 2, 4}},
      {"a\nb", 10, 1, {0}},  // a lone line feed is no line break
  };
  for (const Case& c : cases) {
    ConsoleEdit e(c.wrap);
    e.SetWindowText(c.text);
    EXPECT_EQ(e.GetLineCount(), c.lines) << c.text;
    for (size_t k = 0; k < c.starts.size(); ++k) EXPECT_EQ(e.LineIndex(static_cast<int>(k)), c.starts[k]) << c.text;
    EXPECT_EQ(e.LineIndex(c.lines), -1);
  }
}

TEST(EditLines, WrapWidthFollowsThePixelWidth) {
  Edit e(ControlTemplate{1021, ControlKind::kEdit, "", 0, 0, 40, 12, kStyleMultiLine});
  // A multi-line edit takes its wrap width from its own width. Here 25 characters need three
  // lines. A single-line edit never wraps, whatever its length.
  EXPECT_EQ(e.GetWrapColumns(), 60 / kEditCharWidthPixels);
  e.SetWindowText(std::string(25, 'x'));
  EXPECT_EQ(e.GetLineCount(), 3);
  Edit single(ControlTemplate{1018, ControlKind::kEdit, "", 0, 0, 10, 12, kStyleNone});
  single.SetWindowText(std::string(200, 'x'));
  EXPECT_EQ(single.GetLineCount(), 1);
}

TEST(EditConsole, TrimKeepsTheNewestQuarter) {
  ConsoleEdit e(100);
  for (int i = 0; i < 250; ++i) Append(e, "line " + std::to_string(i));
  ASSERT_EQ(e.GetLineCount(), 251);
  // Drop everything before line k = n * 75 / 100, with redrawing off.
  const int n = e.GetLineCount();
  const int k = n * 75 / 100;
  // ChangeCount must not move while redrawing is off. Turning redrawing back on makes up for the
  // skipped redraw.
  const uint64_t before = e.ChangeCount();
  e.SetRedraw(false);
  e.SetSel(0, e.LineIndex(k));
  e.ScrollCaret();
  e.ReplaceSel("");
  EXPECT_EQ(e.ChangeCount(), before);  // nothing redrawn while off
  e.SetRedraw(true);
  EXPECT_GT(e.ChangeCount(), before);
  Append(e, "new");
  EXPECT_EQ(e.GetLineCount(), 64);  // 63 printed lines and the empty last one
  EXPECT_EQ(e.GetLine(0), "line 188");
  EXPECT_EQ(e.GetLine(62), "new");
  EXPECT_EQ(e.GetCaret(), e.GetTextLength());
}

// Only text added at the end is reported. The trim at the top, the insert at position 0 and
// SetWindowText are not reported, and each append arrives with its CRLF.
TEST(EditConsole, ObserverSeesOnlyAppends) {
  ConsoleEdit e(100);
  std::vector<std::string> seen;
  e.SetAppendObserver([&](std::string_view t) { seen.emplace_back(t); });
  Append(e, "one");
  Append(e, "two");
  e.SetSel(0, 3);
  e.ReplaceSel("");  // a trim at the top is no append
  e.SetSel(0, 0);
  e.ReplaceSel("x");
  e.SetWindowText("");
  Append(e, "three");
  EXPECT_EQ(seen, (std::vector<std::string>{"one\r\n", "two\r\n", "three\r\n"}));
}

TEST(EditConsole, ScrollCaretBringsTheLastLineIntoView) {
  ConsoleEdit e(100);
  e.SetVisibleLineCount(4);
  for (int i = 0; i < 10; ++i) Append(e, "l");
  // Ten appends give 11 lines. With 4 visible, the view starts at 7 so that the empty last line
  // sits at the bottom.
  EXPECT_EQ(e.GetFirstVisibleLine(), 10 - 3);  // lines 7..10, the last one empty
  e.SetSel(0, 0);
  e.ScrollCaret();
  EXPECT_EQ(e.GetFirstVisibleLine(), 0);
}

// With a limit of 5, "defgh" is cut to "de" and TypeText still returns true. Backspace at 1
// removes "a" and DeleteForward removes "b", leaving "cde". MoveCaret(3, true) selects "de" from 1
// to 3, and typing "Z" replaces the selection.
TEST(EditInput, TypingRespectsLimitAndReadOnly) {
  Edit e(ControlTemplate{1018, ControlKind::kEdit, "", 0, 0, 100, 12, kStyleBorder});
  e.SetLimitText(5);
  EXPECT_TRUE(e.TypeText("abc"));
  EXPECT_TRUE(e.TypeText("defgh"));
  EXPECT_EQ(e.GetWindowText(), "abcde");
  e.MoveCaret(1);
  EXPECT_TRUE(e.Backspace());
  EXPECT_TRUE(e.DeleteForward());
  EXPECT_EQ(e.GetWindowText(), "cde");
  e.MoveCaret(0);
  EXPECT_FALSE(e.Backspace());
  e.MoveCaret(1);
  e.MoveCaret(3, true);
  EXPECT_TRUE(e.TypeText("Z"));
  EXPECT_EQ(e.GetWindowText(), "cZ");
  EXPECT_EQ(e.GetText(1), "c");
  e.SetReadOnly(true);
  EXPECT_FALSE(e.TypeText("q"));
  EXPECT_EQ(e.GetWindowText(), "cZ");
}

// --- combo box ---

TEST(Combo, SortsWithoutRegardToCase) {
  // Comparison ignores case. "alpha" sorts before "Beta", and "ALPHA" ties with "alpha" and lands
  // after it. The selection follows "Beta" from 1 to 2. An index out of range returns -1, leaves
  // nothing selected and empties the shown text.
  ComboBox combo(ControlTemplate{1132, ControlKind::kComboBox, "", 0, 0, 100, 12, kStyleSort | kStyleDropDownList});
  EXPECT_EQ(combo.AddString("Beta"), 0);
  EXPECT_EQ(combo.AddString("alpha"), 0);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  EXPECT_EQ(combo.AddString("ALPHA"), 1);  // equal items keep their arrival order
  EXPECT_EQ(combo.AddString("gamma"), 3);
  ASSERT_EQ(combo.GetCount(), 4);
  EXPECT_EQ(combo.GetLBText(0), "alpha");
  EXPECT_EQ(combo.GetLBText(1), "ALPHA");
  EXPECT_EQ(combo.GetLBText(2), "Beta");
  EXPECT_EQ(combo.GetCurSel(), 2);  // still on "Beta"
  EXPECT_EQ(combo.GetWindowText(), "Beta");
  EXPECT_EQ(combo.SetCurSel(7), -1);
  EXPECT_EQ(combo.GetWindowText(), "");
  EXPECT_EQ(combo.GetLBText(9), "");
}

// Without kStyleSort, AddString appends. Choosing the same item again is no change, so the parent
// gets only one kSelChange.
TEST(Combo, UnsortedAppendsAndOperatorPickNotifies) {
  ComboBox combo(ControlTemplate{5, ControlKind::kComboBox, "", 0, 0, 100, 12, kStyleDropDownList});
  RecordingParent parent;
  combo.SetParent(&parent);
  combo.AddString("b");
  combo.AddString("a");
  EXPECT_EQ(combo.GetLBText(1), "a");
  combo.SelectItem(1);
  combo.SelectItem(1);
  ASSERT_EQ(parent.notes.size(), 1u);
  EXPECT_EQ(parent.notes[0].second, NotifyCode::kSelChange);
}

}  // namespace

}  // namespace platform_test
