/*
 * Checks the dialog templates that res::LoadDialogTemplate returns by id against their expected
 * frames, captions, fonts and controls. A table of Expected rows, in tab order, is compared with
 * each control by ExpectControls, which masks off the tab-stop bit so that a separate test can
 * check the tab stops alone. Find looks controls up by id, so the tests can show that each named
 * constant picks the control with the expected text. Further tests cover default and hidden
 * buttons, unique ids, controls lying inside their dialog, the small config-selection dialog, null
 * for unknown ids and the same pointer on repeated loads.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "res/ControlIds.h"
#include "res/Resources.h"

namespace res_test {

namespace {

using window::ControlKind;
using window::ControlTemplate;

// One expected control; position and size are in dialog units as the template stores them, and an
// id of -1 is used here for the labels and frames.
struct Expected {
  int id;
  ControlKind kind;
  const char* text;
  int x, y, cx, cy;
  uint32_t style;  // every bit except the tab stop, which is checked apart
};

// Style shared by the three number fields (1131, 1129 and 1130): read-only and borderless.
constexpr uint32_t kCounter = window::kStyleReadOnly | window::kStyleNoBorder;

// The console window, control by control in tab order.
const std::vector<Expected> kServerControls = {
    {-1, ControlKind::kGroupBox, "Server Info", 7, 7, 355, 51, 0},
    {-1, ControlKind::kStatic, "Server Name:", 30, 17, 46, 12, 0},
    {1003, ControlKind::kStatic, "<server name>", 89, 17, 120, 12, 0},
    {-1, ControlKind::kStatic, "Running Time:", 30, 41, 46, 12, 0},
    {1037, ControlKind::kStatic, "<server time>", 89, 41, 120, 12, 0},
    {-1, ControlKind::kStatic, "Current Players:", 23, 159, 50, 12, 0},
    {1131, ControlKind::kEdit, "", 278, 29, 20, 12, kCounter},
    {-1, ControlKind::kStatic, "Total Players:", 227, 29, 43, 12, 0},
    {1129, ControlKind::kEdit, "", 278, 17, 20, 12, kCounter},
    {-1, ControlKind::kStatic, "Time in Level:", 376, 17, 45, 12, 0},
    {1047, ControlKind::kStatic, "Static", 426, 17, 37, 12, 0},
    {-1, ControlKind::kStatic, "Average Ping:", 125, 159, 45, 12, 0},
    {1130, ControlKind::kEdit, "", 175, 159, 20, 12, kCounter},
    {-1, ControlKind::kGroupBox, "Players", 7, 59, 355, 115, 0},
    {1083, ControlKind::kListView, "List1", 17, 69, 335, 85,
     window::kStyleReportView | window::kStyleSingleSel | window::kStyleNoSortHeader},
    {1016, ControlKind::kButton, "&Kick Player", 248, 157, 72, 12, window::kStyleDisabled},
    {-1, ControlKind::kGroupBox, "Levels", 366, 7, 130, 167, 0},
    {1072, ControlKind::kListView, "List1", 376, 30, 110, 124,
     window::kStyleReportView | window::kStyleSingleSel | window::kStyleShowSelAlways | window::kStyleNoColumnHeader |
         window::kStyleNoLabelWrap},
    {1046, ControlKind::kButton, "&Next Level", 373, 157, 54, 12, 0},
    {1048, ControlKind::kButton, "Select &Level", 435, 157, 54, 12, 0},
    {1049, ControlKind::kButton, "Terminate Server", 249, 41, 70, 12, window::kStyleMultiLine},
    {-1, ControlKind::kGroupBox, "Console", 7, 176, 491, 87, 0},
    {1018, ControlKind::kEdit, "", 28, 245, 355, 12, window::kStyleBorder | window::kStyleAutoHScroll},
    {1044, ControlKind::kButton, "Clear Console", 411, 245, 54, 12, 0},
    {1021, ControlKind::kEdit, "", 14, 189, 473, 52,
     window::kStyleMultiLine | window::kStyleReadOnly | window::kStyleVScroll | window::kStyleAutoVScroll},
    {1045, ControlKind::kButton, "*Send*", 388, 0, 35, 8, window::kStyleDefaultButton | window::kStyleHidden},
    {1134, ControlKind::kButton, "*Button1*", 351, 0, 35, 8, window::kStyleHidden},
    {-1, ControlKind::kStatic, "Game Type:", 30, 29, 46, 12, 0},
    {1135, ControlKind::kStatic, "<game type>", 89, 29, 120, 12, 0},
    {-1, ControlKind::kStatic, "Peak Players:", 226, 17, 43, 12, 0},
    {1038, ControlKind::kStatic, "<players>", 75, 159, 30, 12, 0},
};

// The count is asserted first so the index loop cannot run past either vector; the trace names the
// tab position and text so a failure points at the right control.
void ExpectControls(const window::DialogTemplate& d, const std::vector<Expected>& want) {
  ASSERT_EQ(d.controls.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    const ControlTemplate& c = d.controls[i];
    const Expected& e = want[i];
    SCOPED_TRACE("tab position " + std::to_string(i) + ", \"" + e.text + "\"");
    EXPECT_EQ(c.id, e.id);
    EXPECT_EQ(c.kind, e.kind);
    EXPECT_EQ(c.text, e.text);
    EXPECT_EQ(c.x, e.x);
    EXPECT_EQ(c.y, e.y);
    EXPECT_EQ(c.cx, e.cx);
    EXPECT_EQ(c.cy, e.cy);
    // Masking the tab stop means a control styled kStyleBorder | kStyleTabStop matches a row of
    // kStyleBorder alone.
    EXPECT_EQ(c.style & ~window::kStyleTabStop, e.style);
  }
}

// Returns the first control with that id, or null; the pointer points into d.controls.
const ControlTemplate* Find(const window::DialogTemplate& d, int id) {
  for (const auto& c : d.controls)
    if (c.id == id) return &c;
  return nullptr;
}

TEST(ServerDialogTemplate, DialogFrameCaptionAndFont) {
  const window::DialogTemplate* d = res::LoadDialogTemplate(res::kIddServer);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->id, 129);
  EXPECT_EQ(d->caption, "Korm Dedicated server Ulven edition v1.0.2");
  EXPECT_EQ(d->cx, 505);
  EXPECT_EQ(d->cy, 270);
  EXPECT_EQ(d->fontName, "MS Sans Serif");
  EXPECT_EQ(d->fontSize, 8);
  // Compared for equality, so an extra frame bit fails the test as surely as a missing one.
  EXPECT_EQ(d->style, window::kDlgPopup | window::kDlgCaption | window::kDlgSysMenu | window::kDlgSizingBorder |
                          window::kDlgMinimizeBox | window::kDlgMaximizeBox | window::kDlgClientEdge);
}

TEST(ServerDialogTemplate, EveryControlInTabOrderWithTextPlaceAndStyle) {
  const window::DialogTemplate* d = res::LoadDialogTemplate(res::kIddServer);
  ASSERT_NE(d, nullptr);
  ExpectControls(*d, kServerControls);
}

TEST(ServerDialogTemplate, ControlIdConstantsNameTheRightControls) {
  const window::DialogTemplate& d = *res::LoadDialogTemplate(res::kIddServer);
  // Both list views carry the text "List1", so for those two this only shows the ids exist; the
  // full table test tells them apart by position.
  const std::vector<std::pair<int, const char*>> named = {
      {res::kIdcServerName, "<server name>"},
      {res::kIdcRunningTime, "<server time>"},
      {res::kIdcLevelTime, "Static"},
      {res::kIdcKick, "&Kick Player"},
      {res::kIdcNextLevel, "&Next Level"},
      {res::kIdcSelectLevel, "Select &Level"},
      {res::kIdcTerminate, "Terminate Server"},
      {res::kIdcClearConsole, "Clear Console"},
      {res::kIdcSend, "*Send*"},
      {res::kIdcStart, "*Button1*"},
      {res::kIdcGameType, "<game type>"},
      {res::kIdcPlayers, "<players>"},
      {res::kIdcPlayerList, "List1"},
      {res::kIdcLevelList, "List1"},
  };
  for (const auto& [id, text] : named) {
    const ControlTemplate* c = Find(d, id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->text, text) << id;
  }
  // For these five only their presence is checked.
  for (int id : {res::kIdcPeak, res::kIdcTotal, res::kIdcAvgPing, res::kIdcConsole, res::kIdcConsoleInput})
    EXPECT_NE(Find(d, id), nullptr) << id;
}

// Enter goes to the single default button, and the two command-only buttons
// are never shown or reachable with Tab.
TEST(ServerDialogTemplate, HiddenButtonsCarryEnterAndStartOnly) {
  // Both lists are filled in template order, so the expected hidden list has Send (1045) before
  // Start (1134), as in the tab order.
  const window::DialogTemplate& d = *res::LoadDialogTemplate(res::kIddServer);
  std::vector<int> defaults, hidden;
  for (const auto& c : d.controls) {
    if (c.style & window::kStyleDefaultButton) defaults.push_back(c.id);
    if (c.style & window::kStyleHidden) {
      hidden.push_back(c.id);
      // A hidden control must not be reachable by Tab.
      EXPECT_FALSE(c.style & window::kStyleTabStop) << c.id;
    }
  }
  EXPECT_EQ(defaults, std::vector<int>{res::kIdcSend});
  EXPECT_EQ(hidden, (std::vector<int>{res::kIdcSend, res::kIdcStart}));
}

// Tab reaches what an operator works with and skips labels, frames and the
// read-only counters.
TEST(ServerDialogTemplate, TabStopsOnWorkingControlsOnly) {
  const window::DialogTemplate& d = *res::LoadDialogTemplate(res::kIddServer);
  std::vector<int> stops;
  for (const auto& c : d.controls)
    if (c.style & window::kStyleTabStop) stops.push_back(c.id);
  // In tab order: the player list and Kick, the level list with Next and Select, Terminate, the
  // console input and Clear, then the console output; labels, frames, counters and the two hidden
  // buttons carry no stop.
  EXPECT_EQ(stops, (std::vector<int>{1083, 1016, 1072, 1046, 1048, 1049, 1018, 1044, 1021}));
}

// Runs over both dialogs the resources define.
TEST(DialogTemplates, IdsUniqueAndControlsInsideTheDialog) {
  for (int id : {res::kIddServer, res::kIddSelectConfig}) {
    const window::DialogTemplate* d = res::LoadDialogTemplate(id);
    ASSERT_NE(d, nullptr) << id;
    std::set<int> seen;
    for (const auto& c : d->controls) {
      SCOPED_TRACE(std::to_string(id) + " \"" + c.text + "\"");
      // Controls without an id may share kNoId; any other id must appear once, and set::insert
      // reports a repeat with second == false.
      if (c.id != window::kNoId) {
        EXPECT_TRUE(seen.insert(c.id).second) << "duplicate id " << c.id;
      }
      EXPECT_GE(c.x, 0);
      EXPECT_GE(c.y, 0);
      EXPECT_GT(c.cx, 0);
      EXPECT_GT(c.cy, 0);
      // Right and bottom edges must stay within the dialog; for example the player list at x 17,
      // cx 335 ends at 352, within the width of 505.
      EXPECT_LE(c.x + c.cx, d->cx);
      EXPECT_LE(c.y + c.cy, d->cy);
    }
  }
}

TEST(SelectConfigDialogTemplate, LabelSortedDropDownOkAndCancel) {
  const window::DialogTemplate* d = res::LoadDialogTemplate(res::kIddSelectConfig);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->id, 144);
  EXPECT_EQ(d->caption, "Select Config");
  EXPECT_EQ(d->cx, 162);
  EXPECT_EQ(d->cy, 81);
  EXPECT_EQ(d->fontName, "MS Sans Serif");
  EXPECT_TRUE(d->style & window::kDlgCaption);
  EXPECT_TRUE(d->style & window::kDlgPopup);

  // Exactly four controls, in the order label, combo box, OK, Cancel.
  ASSERT_EQ(d->controls.size(), 4u);
  const ControlTemplate& label = d->controls[0];
  EXPECT_EQ(label.kind, ControlKind::kStatic);
  EXPECT_EQ(label.text, "Server Config File:");

  const ControlTemplate& combo = d->controls[1];
  EXPECT_EQ(combo.id, 1132);
  EXPECT_EQ(combo.id, res::kIdcConfigCombo);
  EXPECT_EQ(combo.kind, ControlKind::kComboBox);
  EXPECT_TRUE(combo.style & window::kStyleDropDownList);
  EXPECT_TRUE(combo.style & window::kStyleSort);
  EXPECT_GT(combo.y, label.y) << "the label sits above the list";

  const ControlTemplate& ok = d->controls[2];
  // OK and Cancel use the usual dialog command ids 1 and 2.
  EXPECT_EQ(ok.id, 1);
  EXPECT_EQ(ok.kind, ControlKind::kButton);
  EXPECT_EQ(ok.text, "OK");
  EXPECT_TRUE(ok.style & window::kStyleDefaultButton);
  EXPECT_FALSE(ok.style & (window::kStyleHidden | window::kStyleDisabled));

  const ControlTemplate& cancel = d->controls[3];
  EXPECT_EQ(cancel.id, 2);
  EXPECT_EQ(cancel.kind, ControlKind::kButton);
  EXPECT_EQ(cancel.text, "Cancel");
  EXPECT_FALSE(cancel.style & (window::kStyleDefaultButton | window::kStyleHidden | window::kStyleDisabled));

  // The buttons sit side by side below the list, without overlapping.
  EXPECT_GE(ok.y, combo.y + combo.cy);
  EXPECT_EQ(ok.y, cancel.y);
  // OK's right edge may touch but not pass Cancel's left edge, so OK sits to the left.
  EXPECT_LE(ok.x + ok.cx, cancel.x);
}

TEST(DialogTemplates, UnknownIdsGiveNothingAndKnownOnesAreStable) {
  // Ids beside the two real ones, the combo's control id 1132 and the splash bitmap's id 142 all
  // give null.
  for (int id : {0, -1, 128, 130, 142, 143, 146, 1132}) EXPECT_EQ(res::LoadDialogTemplate(id), nullptr) << id;
  // Repeated loads return the same pointer, so the template is kept rather than built again.
  EXPECT_EQ(res::LoadDialogTemplate(129), res::LoadDialogTemplate(129));
}

}  // namespace

}  // namespace res_test
