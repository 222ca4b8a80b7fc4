// Dialogs: modal runs and results, Escape/Enter, pre-translation, data
// exchange, focus, and messages posted from the first show.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/window/Button.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/Window.h"
#include "tests/platform/WindowFakes.h"

namespace platform_test {

namespace {

using namespace window;

// The control order drives the focus tests. Control 10 has no tab stop, 11 is disabled, 12 and 13
// can take focus, 14 is the hidden default button and 15 is a plain static.
DialogTemplate SmallTemplate() {
  DialogTemplate t;
  t.id = 77;
  t.caption = "Small";
  t.cx = 100;
  t.cy = 50;
  t.controls = {
      {kNoId, ControlKind::kStatic, "Label", 0, 0, 40, 10, kStyleNone},
      {10, ControlKind::kEdit, "", 0, 0, 40, 10, kStyleReadOnly | kStyleNoBorder},  // no tab stop
      {11, ControlKind::kButton, "&Disabled", 0, 0, 40, 10, kStyleDisabled | kStyleTabStop},
      {12, ControlKind::kEdit, "", 0, 0, 40, 10, kStyleTabStop},
      {13, ControlKind::kButton, "&Go", 0, 0, 40, 10, kStyleTabStop},
      {14, ControlKind::kButton, "*Send*", 0, 0, 20, 8, kStyleDefaultButton | kStyleHidden},
      {15, ControlKind::kStatic, "", 0, 0, 20, 8, kStyleNone},
  };
  return t;
}

// Records each command and each lifecycle step in order. DoDataExchange binds edit 12 to `bound`,
// static 15 to `title`, and edit 10 to `number` as text.
class TestDialog : public Dialog {
 public:
  explicit TestDialog(WindowSystem& s) : Dialog(s, SmallTemplate()) {}
  std::vector<int> commands;
  std::vector<std::string> events;
  std::string title = "Title";
  int number = 42;
  Edit* bound = nullptr;
  int eatKeys = 0;  // how many keys PreTranslateMessage swallows first

  // Swallows key-downs while eatKeys lasts and reports each one as handled. After that the base
  // decides, and it turns Escape and Enter into commands.
  bool PreTranslateMessage(const Message& msg) override {
    if (eatKeys > 0 && msg.type == MessageType::kKeyDown) {
      --eatKeys;
      events.push_back("eaten");
      return true;
    }
    return Dialog::PreTranslateMessage(msg);
  }
  using Dialog::UpdateData;

 protected:
  bool OnInitDialog() override {
    events.push_back("init");
    return Dialog::OnInitDialog();
  }
  void DoDataExchange(DataExchange& dx) override {
    dx.Control(12, bound);
    dx.Text(15, title);
    dx.Int(10, number);
  }
  // Posting command 99 makes it run from the message loop after the dialog is visible. That is why
  // "started" follows "shown".
  void OnShowWindow(bool show) override {
    events.push_back(show ? "shown" : "hidden");
    if (show) PostMessage(Message::Command(99));
  }
  void OnCommand(int id) override {
    commands.push_back(id);
    if (id == 99) events.push_back("started");
    Dialog::OnCommand(id);
  }
};

// `system` and `fe` come from WindowFixtureBase. Steps queued with fe.Then run while DoModal
// waits, and fe.consumed records, for each key, whether the dialog took it.
struct DialogTest : platform_test::WindowFixtureBase, ::testing::Test {
  TestDialog dlg{system};
};

// DoModal returns the EndDialog value. The expected order shows init, then show, then the posted
// 99 command, then the hide, and the dialog is destroyed once DoModal returns.
TEST_F(DialogTest, InitTransfersMembersFocusesAndShowsThenRunsPostedStart) {
  fe.Then([&] {
    EXPECT_EQ(dlg.GetDlgItem(15)->GetWindowText(), "Title");
    EXPECT_EQ(dlg.GetDlgItem(10)->GetWindowText(), "42");
    EXPECT_EQ(dlg.bound, dlg.GetDlgItem<Edit>(12));
    // The first control with a tab stop that can take the focus.
    EXPECT_EQ(dlg.GetFocusId(), 12);
    EXPECT_TRUE(dlg.IsVisible());
    dlg.EndDialog(5);
  });
  EXPECT_EQ(dlg.DoModal(), 5);
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"init", "shown", "started", "hidden"}));
  EXPECT_FALSE(dlg.IsCreated());
}

struct KeyCase {
  const char* name;
  int focus;  // control to focus first, kNoId for the default
  int key;
  int eat;
  std::vector<int> commands;
  int result;  // DoModal result (-99: still running, ended by the test's quit)
};

class DialogKeys : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

// Each case focuses a control, sends one key, then quits with -99 if the dialog is still running.
// The start command 99 is filtered out of the check. The key counts as consumed in every case,
// even when the filter eats it.
TEST_P(DialogKeys, EscapeAndEnterBecomeCommands) {
  const KeyCase& c = GetParam();
  dlg.eatKeys = c.eat;
  fe.Then([&] {
    if (c.focus != kNoId) {
      ASSERT_TRUE(dlg.SetFocus(c.focus));
    }
  });
  fe.Key(c.key);
  fe.Then([&] { system.PostQuitMessage(-99); });
  const int result = dlg.DoModal();
  EXPECT_EQ(result, c.result);
  std::vector<int> seen;
  for (int id : dlg.commands) {
    if (id != 99) seen.push_back(id);
  }
  EXPECT_EQ(seen, c.commands);
  ASSERT_EQ(fe.consumed.size(), 1u);
  EXPECT_TRUE(fe.consumed[0]);
}

// Enter on edit 12 presses the default button 14 although it is hidden. Enter on a focused button
// presses that button instead. When the filter eats Escape, no IDCANCEL is sent.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys,
                         ::testing::Values(KeyCase{"EscapeCancels", kNoId, kKeyEscape, 0, {IDCANCEL}, IDCANCEL},
                                           KeyCase{"EnterHitsHiddenDefault", 12, kKeyEnter, 0, {14}, -99},
                                           KeyCase{"EnterOnFocusedButton", 13, kKeyEnter, 0, {13}, -99},
                                           KeyCase{"FilterEatsEscape", kNoId, kKeyEscape, 1, {}, -99}),
                         [](const auto& info) { return info.param.name; });

// A disabled default button still lets Enter be consumed, but no command follows. Button 11 is
// disabled by its template and 14 is hidden, so neither will click.
TEST_F(DialogTest, DisabledDefaultButtonIgnoresEnterAndClicks) {
  dlg.GetDlgItem(14)->EnableWindow(false);
  EXPECT_TRUE(dlg.PreTranslateMessage(Message::KeyDown(kKeyEnter)));
  EXPECT_FALSE(dlg.GetDlgItem<Button>(11)->Click());
  EXPECT_FALSE(dlg.GetDlgItem<Button>(14)->Click());  // hidden: no click either
  EXPECT_TRUE(dlg.commands.empty());
  EXPECT_TRUE(dlg.GetDlgItem<Button>(13)->Click());
  EXPECT_EQ(dlg.commands, std::vector<int>{13});
  // Other keys are left to the front end.
  EXPECT_FALSE(dlg.PreTranslateMessage(Message::KeyDown('a')));
}

TEST_F(DialogTest, CloseRequestActsAsCancel) {
  fe.Then([&] { dlg.PostMessage(Message::Close()); });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.commands.back(), IDCANCEL);
}

// The posted IDOK ends the modal run before the front end is ever waited on for input.
TEST_F(DialogTest, OkPostedFromInitClosesWithoutInput) {
  class Chooser : public Dialog {
   public:
    using Dialog::Dialog;

   protected:
    bool OnInitDialog() override {
      Dialog::OnInitDialog();
      PostMessage(Message::Command(IDOK));
      return true;
    }
  } chooser(system, SmallTemplate());
  EXPECT_EQ(chooser.DoModal(), IDOK);
  EXPECT_TRUE(fe.waits.empty());
}

// Ending inside OnInitDialog makes DoModal return the result without ever showing the window.
TEST_F(DialogTest, EndInsideInitNeverShows) {
  class Quick : public Dialog {
   public:
    using Dialog::Dialog;
    bool shown = false;

   protected:
    bool OnInitDialog() override {
      EndDialog(IDCANCEL);
      return true;
    }
    void OnShowWindow(bool show) override { shown = shown || show; }
  } quick(system, SmallTemplate());
  EXPECT_EQ(quick.DoModal(), IDCANCEL);
  EXPECT_FALSE(quick.shown);
}

// UpdateData(false) writes the members into the controls, and UpdateData(true) reads them back.
// Spaces around " 12 " are accepted, but "12x" fails the read and leaves number unchanged.
TEST_F(DialogTest, DataExchangeBothWays) {
  dlg.title = "New";
  dlg.number = -7;
  EXPECT_TRUE(dlg.UpdateData(false));
  EXPECT_EQ(dlg.GetDlgItem(15)->GetWindowText(), "New");
  EXPECT_EQ(dlg.GetDlgItem(10)->GetWindowText(), "-7");

  dlg.GetDlgItem(15)->SetWindowText("typed");
  dlg.GetDlgItem(10)->SetWindowText(" 12 ");
  EXPECT_TRUE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.title, "typed");
  EXPECT_EQ(dlg.number, 12);

  dlg.GetDlgItem(10)->SetWindowText("12x");
  EXPECT_FALSE(dlg.UpdateData(true));
  EXPECT_EQ(dlg.number, 12);  // kept
}

// Exchanging with an id that no control has throws std::out_of_range, and the message contains
// that id.
TEST_F(DialogTest, ExchangeWithAMissingControlNamesIt) {
  class Broken : public Dialog {
   public:
    using Dialog::Dialog;
    using Dialog::UpdateData;

   protected:
    void DoDataExchange(DataExchange& dx) override {
      std::string s;
      dx.Text(4242, s);
    }
  } broken(system, SmallTemplate());
  try {
    broken.UpdateData(false);
    FAIL() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("4242"), std::string::npos);
  }
}

// NextFocus skips hidden, static, disabled and no-tab-stop controls and wraps around. Going
// backward from 12 wraps to 13. The default button id stays 14 even though that button is hidden.
TEST_F(DialogTest, TabMovesOverFocusableControlsAndWraps) {
  ASSERT_TRUE(dlg.SetFocus(12));
  dlg.NextFocus();
  EXPECT_EQ(dlg.GetFocusId(), 13);
  dlg.NextFocus();  // 14 hidden, 15 static, 10/11 not focusable: wraps to 12
  EXPECT_EQ(dlg.GetFocusId(), 12);
  dlg.NextFocus(true);
  EXPECT_EQ(dlg.GetFocusId(), 13);
  EXPECT_FALSE(dlg.SetFocus(11));  // disabled
  EXPECT_EQ(dlg.GetDefaultButtonId(), 14);
}

// A letter presses a button only where the focused control has no use for
// letters: an edit field types it, a list or a combo box finds by it, so
// there the mnemonic needs Alt; on a button a plain letter is enough.
TEST(Mnemonics, PlainLettersPressButtonsOnlyWhereTheFocusWantsNone) {
  platform_test::WindowFixtureBase fx;
  DialogTemplate t;
  t.id = 78;
  t.controls = {
      {20, ControlKind::kEdit, "", 0, 0, 40, 10, kStyleTabStop},
      {21, ControlKind::kListView, "", 0, 0, 40, 40, kStyleTabStop},
      {22, ControlKind::kComboBox, "", 0, 0, 40, 10, kStyleTabStop},
      {23, ControlKind::kEdit, "", 0, 0, 40, 40, kStyleTabStop | kStyleMultiLine | kStyleReadOnly},
      {24, ControlKind::kButton, "&Kick Player", 0, 0, 40, 10, kStyleTabStop},
      {25, ControlKind::kButton, "&Next Level", 0, 0, 40, 10, kStyleTabStop | kStyleHidden},
  };
  Dialog dlg(fx.system, t);
  // A plain letter counts only when the focused control is a button; edits, lists and combo boxes
  // need Alt. Ctrl never counts, and Shift alone counts only on a button.
  struct Case {
    int focus;
    int key;
    int modifiers;
    int pressed;  // the button's id, or kNoId
  } cases[] = {
      {20, 'k', kModNone, kNoId},  {20, 'k', kModAlt, 24},   {20, 'K', kModAlt, 24},     {21, 'k', kModNone, kNoId},
      {21, 'k', kModShift, kNoId}, {21, 'k', kModAlt, 24},   {22, 'k', kModNone, kNoId}, {23, 'k', kModNone, kNoId},
      {24, 'k', kModNone, 24},     {24, 'K', kModShift, 24}, {24, 'k', kModCtrl, kNoId}, {24, 'x', kModNone, kNoId},
      {24, 'n', kModAlt, kNoId},  // hidden buttons take no letter
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dlg.SetFocus(c.focus));
    const Button* b = dlg.MnemonicButton(c.key, c.modifiers);
    EXPECT_EQ(b ? b->Id() : kNoId, c.pressed)
        << "focus " << c.focus << " key " << char(c.key) << " mods " << c.modifiers;
  }
}

// The letter after a single "&" is returned in lower case. "&&" is a literal ampersand and a
// trailing "&" has no letter. MnemonicIndex counts in the shown text, so in "A & B" the "B" is at
// 4.
TEST(Mnemonics, LettersAndLabels) {
  EXPECT_EQ(MnemonicOf("Select &Level"), 'l');
  EXPECT_EQ(MnemonicOf("&Kick Player"), 'k');
  EXPECT_EQ(MnemonicOf("Fish && Chips"), 0);
  EXPECT_EQ(MnemonicOf("A && &B"), 'b');
  EXPECT_EQ(MnemonicOf("Trailing&"), 0);
  EXPECT_EQ(LabelText("Select &Level"), "Select Level");
  EXPECT_EQ(LabelText("Fish && Chips"), "Fish & Chips");
  // Where the letter stands in the shown text, "&&" counting as one.
  EXPECT_EQ(MnemonicIndex("Select &Level"), 7u);
  EXPECT_EQ(MnemonicIndex("A && &B"), 4u);
  EXPECT_EQ(MnemonicIndex("Fish && Chips"), std::string_view::npos);
  EXPECT_EQ(MnemonicIndex("Trailing&"), std::string_view::npos);
}

}  // namespace

}  // namespace platform_test
