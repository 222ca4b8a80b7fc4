// The controls of a sizable dialog following its size, and a list's columns
// following the list's width.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/win32/GrowLayout.h"

namespace win32ui_test {

namespace {

using window::GrowItem;
using window::GrowKind;
using window::ScreenBox;

// The console window's arrangement: two lists side by side in their frames,
// a console below with its input line and a button, labels and a button
// beside the lists, a frame of labels above.
struct Console {
  // Indexes into items; kCount sizes the vector, so a new control goes before it.
  enum {
    kInfoFrame,
    kInfoLabel,
    kPlayersFrame,
    kPlayerList,
    kKick,
    kCountLabel,
    kLevelsFrame,
    kLevelTime,
    kLevelList,
    kNextLevel,
    kSelectLevel,
    kConsoleFrame,
    kOutput,
    kInput,
    kClear,
    kCount
  };
  // Each entry is a template box in client coordinates, with the kind that decides whether the
  // control stretches, is a frame, or only moves.
  std::vector<GrowItem> items = std::vector<GrowItem>(kCount);
  // The template's client area; the growth passed to GrowLayout is measured against it.
  ScreenBox client{0, 0, 500, 270};
  Console() {
    items[kInfoFrame] = {{7, 7, 362, 58}, GrowKind::kFrame};
    items[kInfoLabel] = {{30, 17, 76, 29}, GrowKind::kFixed};
    items[kPlayersFrame] = {{7, 59, 362, 174}, GrowKind::kFrame};
    items[kPlayerList] = {{17, 69, 352, 154}, GrowKind::kStretch};
    items[kKick] = {{248, 157, 320, 169}, GrowKind::kFixed};
    items[kCountLabel] = {{23, 159, 73, 171}, GrowKind::kFixed};
    items[kLevelsFrame] = {{366, 7, 496, 174}, GrowKind::kFrame};
    items[kLevelTime] = {{376, 17, 421, 29}, GrowKind::kFixed};
    items[kLevelList] = {{376, 30, 486, 154}, GrowKind::kStretch};
    items[kNextLevel] = {{373, 157, 427, 169}, GrowKind::kFixed};
    items[kSelectLevel] = {{435, 157, 489, 169}, GrowKind::kFixed};
    items[kConsoleFrame] = {{7, 176, 498, 263}, GrowKind::kFrame};
    items[kOutput] = {{14, 189, 487, 241}, GrowKind::kStretch};
    items[kInput] = {{28, 245, 383, 257}, GrowKind::kFixed};
    items[kClear] = {{411, 245, 465, 257}, GrowKind::kFixed};
  }
};

// Adds a separate offset to each edge, so one Want row can say how far a control moves (left/top)
// and how far it stretches (right/bottom).
ScreenBox Moved(const ScreenBox& b, int left, int top, int right, int bottom) {
  return {b.left + left, b.top + top, b.right + right, b.bottom + bottom};
}

TEST(GrowLayout, ListsAndConsoleTakeTheRoomAndTheRestKeepsToThem) {
  const Console c;
  // Both amounts are even, so each half share is exact: with dx 200, the players frame's right
  // edge gains 100 and the levels frame moves right by 100 and gains 200 on its right.
  const int dx = 200, dy = 100;
  const std::vector<ScreenBox> got = window::GrowLayout(c.items, c.client, dx, dy);
  // Stops the test here if the counts differ, so the indexing below cannot run past the result.
  ASSERT_EQ(got.size(), c.items.size());
  struct Want {
    int item;
    const char* what;
    int left, top, right, bottom;
  };
  // The lists side by side share the width; the two rows share the height.
  for (const Want& w : {
           // Offsets are left, top, right, bottom; all zero means the box is unchanged.
           Want{Console::kInfoFrame, "frame of labels stays", 0, 0, 0, 0},
           Want{Console::kInfoLabel, "its label stays", 0, 0, 0, 0},
           Want{Console::kPlayersFrame, "players frame grows", 0, 0, dx / 2, dy / 2},
           Want{Console::kPlayerList, "player list grows", 0, 0, dx / 2, dy / 2},
           Want{Console::kKick, "button below, at the right, follows", dx / 2, dy / 2, dx / 2, dy / 2},
           Want{Console::kCountLabel, "label below, at the left, goes down", 0, dy / 2, 0, dy / 2},
           Want{Console::kLevelsFrame, "levels frame moves and grows", dx / 2, 0, dx, dy / 2},
           Want{Console::kLevelTime, "label above the level list moves along", dx / 2, 0, dx / 2, 0},
           Want{Console::kLevelList, "level list moves and grows", dx / 2, 0, dx, dy / 2},
           Want{Console::kNextLevel, "left button below it", dx / 2, dy / 2, dx / 2, dy / 2},
           Want{Console::kSelectLevel, "right button below it", dx, dy / 2, dx, dy / 2},
           Want{Console::kConsoleFrame, "console frame", 0, dy / 2, dx, dy},
           Want{Console::kOutput, "console output", 0, dy / 2, dx, dy},
           Want{Console::kInput, "input line widens at the bottom", 0, dy, dx, dy},
           Want{Console::kClear, "its button keeps to the right", dx, dy, dx, dy},
       }) {
    // A failing comparison then names the control it concerns.
    SCOPED_TRACE(w.what);
    const ScreenBox want = Moved(c.items[static_cast<size_t>(w.item)].box, w.left, w.top, w.right, w.bottom);
    const ScreenBox& is = got[static_cast<size_t>(w.item)];
    EXPECT_EQ(is.left, want.left);
    EXPECT_EQ(is.top, want.top);
    EXPECT_EQ(is.right, want.right);
    EXPECT_EQ(is.bottom, want.bottom);
  }
}

TEST(GrowLayout, TemplateSizeIsTheLeastAndOddGrowthIsNotLost) {
  const Console c;
  // Zero growth and shrinking (-50, -30) both give back the template's edges; only left and bottom
  // are compared.
  for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{-50, -30}}) {
    const std::vector<ScreenBox> got = window::GrowLayout(c.items, c.client, dx, dy);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].left, c.items[i].box.left) << i;
      EXPECT_EQ(got[i].bottom, c.items[i].box.bottom) << i;
    }
  }
  // An odd growth: the right-hand frame still ends where the window grew to.
  const std::vector<ScreenBox> got = window::GrowLayout(c.items, c.client, 7, 5);
  // With dx 7 the halves cannot be equal, yet the outer edge still moves by the whole 7.
  EXPECT_EQ(got[Console::kLevelsFrame].right, c.items[Console::kLevelsFrame].box.right + 7);
  EXPECT_EQ(got[Console::kConsoleFrame].bottom, c.items[Console::kConsoleFrame].box.bottom + 5);
  // In the template the players frame ends at 362 and the levels frame starts at 366; however the
  // 7 is split, that gap of 4 must remain.
  EXPECT_EQ(got[Console::kPlayersFrame].right + 4, got[Console::kLevelsFrame].left) << "the frames' gap is kept";
}

TEST(GrowLayout, WithoutStretchingControlsTheNearerEdgeOfTheDialogIsFollowed) {
  const ScreenBox client{0, 0, 200, 100};
  // In a 200 by 100 client, the first box lies near the top-left corner and the second near the
  // bottom-right.
  const std::vector<GrowItem> items = {{{10, 10, 60, 22}, GrowKind::kFixed}, {{140, 70, 190, 90}, GrowKind::kFixed}};
  const std::vector<ScreenBox> got = window::GrowLayout(items, client, 30, 20);
  EXPECT_EQ(got[0].left, 10);
  EXPECT_EQ(got[0].top, 10);
  // The second box follows the right and bottom edges: 140 + 30 = 170 and 70 + 20 = 90, while the
  // first stays where it was.
  EXPECT_EQ(got[1].left, 170);
  EXPECT_EQ(got[1].top, 90);
}

TEST(GrowLayout, FramesDrawnTwiceInOnePlaceAreFollowedOutwardsToTheDialog) {
  // Two group boxes on the same box (a caption drawn over a plain frame):
  // each holds the other, yet the controls in them keep to the dialog's edges.
  const ScreenBox client{0, 0, 200, 100};
  // Both frames span almost the whole client, 5 to 195 by 5 to 95; the two fixed boxes inside them
  // repeat the previous test.
  const std::vector<GrowItem> items = {{{5, 5, 195, 95}, GrowKind::kFrame},
                                       {{5, 5, 195, 95}, GrowKind::kFrame},
                                       {{140, 70, 190, 90}, GrowKind::kFixed},
                                       {{10, 10, 60, 22}, GrowKind::kFixed}};
  const std::vector<ScreenBox> got = window::GrowLayout(items, client, 30, 20);
  for (size_t frame : {0u, 1u}) {
    // Each frame stretches by the whole growth: 195 + 30 = 225 and 95 + 20 = 115.
    EXPECT_EQ(got[frame].right, 225) << frame;
    EXPECT_EQ(got[frame].bottom, 115) << frame;
  }
  EXPECT_EQ(got[2].left, 170);
  EXPECT_EQ(got[2].top, 90);
  EXPECT_EQ(got[3].left, 10);
  EXPECT_EQ(got[3].top, 10);
}

TEST(GrowColumns, TheFirstColumnTakesWhatTheListGainsAndGivesItBack) {
  // The player list's columns at its template's width.
  constexpr int kTemplate = 500;
  // The six widths add up to 475, which is less than kTemplate.
  const std::vector<int> player = {166, 52, 52, 62, 57, 86};
  struct Case {
    const char* what;
    std::vector<int> widths;
    int width;
    std::vector<int> want;
  };
  for (const Case& c : {
           // The list is 200 wider than the template, so the first column grows from 166 to 366
           // and the other columns keep their widths.
           Case{"grown", player, 700, {366, 52, 52, 62, 57, 86}},
           Case{"grown by an odd width", player, 501, {167, 52, 52, 62, 57, 86}},
           Case{"back at the template's width", player, 500, player},
           Case{"narrower than the template", player, 430, player},
           Case{"one column", {120}, 620, {240}},
           Case{"one column, narrower", {120}, 80, {120}},
           Case{"no columns", {}, 700, {}},
       }) {
    // Failures report the case's description.
    SCOPED_TRACE(c.what);
    // Odd cases: at 501 the first column gains 1; at 430 nothing shrinks below the template's
    // widths; a single column at 620 gains 120 (120 to 240); an empty list stays empty.
    EXPECT_EQ(window::GrowColumns(c.widths, kTemplate, c.width), c.want);
  }
}

}  // namespace

}  // namespace win32ui_test
