// The Win32 front end's keys, focus, activation, placement and sizing
// against real windows: what the operator does with the keyboard and the
// window frame reaches the right control, and the window keeps its parts
// in view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/win32ui/Win32Fixture.h"

namespace win32ui_test {

namespace {

using win32ui_test::RecordingDialog;
using win32ui_test::Text;
using win32ui_test::Win32FrontEndTest;

TEST_F(Win32FrontEndTest, EnterAndEscapeOnTheChoosersOpenListOnlyCloseTheList) {
  dialog_ = std::make_unique<RecordingDialog>(system_, *res::LoadDialogTemplate(res::kIddSelectConfig));
  ASSERT_TRUE(dialog_->Create());
  auto* combo = dialog_->GetDlgItem<window::ComboBox>(res::kIdcConfigCombo);
  for (const char* name : {"Alpha", "Beta", "Gamma"}) combo->AddString(name);
  combo->SetCurSel(0);
  dialog_->SetFocus(res::kIdcConfigCombo);
  dialog_->ShowWindow(true);
  Draw();
  HWND real = RealItem(res::kIdcConfigCombo);
  ASSERT_EQ(GetFocus(), real);
  auto press = [&](WPARAM vk) {
    PostMessageA(real, WM_KEYDOWN, vk, 1);
    Pump();
  };
  // Escape on the open list closes it; the dialog is not cancelled.
  SendMessageA(real, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_NE(SendMessageA(real, CB_GETDROPPEDSTATE, 0, 0), 0);
  press(VK_ESCAPE);
  EXPECT_EQ(SendMessageA(real, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_TRUE(dialog_->commands.empty()) << "the open list's Escape reached the dialog as command "
                                         << dialog_->commands.front();
  EXPECT_EQ(combo->GetCurSel(), 0);
  // Enter on the open list picks the item browsed to; the dialog is not ended.
  SendMessageA(real, CB_SHOWDROPDOWN, TRUE, 0);
  press(VK_DOWN);
  press(VK_RETURN);
  EXPECT_EQ(SendMessageA(real, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_TRUE(dialog_->commands.empty()) << "the open list's Enter reached the dialog";
  EXPECT_EQ(combo->GetCurSel(), 1);
  EXPECT_EQ(SendMessageA(real, CB_GETCURSEL, 0, 0), 1);
  // With the list closed, the keys are the dialog's again.
  press(VK_ESCAPE);
  EXPECT_EQ(dialog_->commands, std::vector<int>{res::kIdCancel});
  press(VK_RETURN);
  EXPECT_EQ(dialog_->commands, (std::vector<int>{res::kIdCancel, res::kIdOk}));
}

TEST_F(Win32FrontEndTest, ConsoleTakesActivationAndFocusBackWhenTheChooserCloses) {
  RecordingDialog& console = Console();
  ASSERT_TRUE(console.SetFocus(res::kIdcConsoleInput));
  Draw();
  ASSERT_EQ(GetFocus(), RealItem(res::kIdcConsoleInput));
  RecordingDialog chooser(system_, *res::LoadDialogTemplate(res::kIddSelectConfig));
  HWND chooserActive = nullptr;
  bool consoleDisabled = false;
  // Runs inside the chooser's modal loop, once the chooser is up.
  console.PostMessage(window::Message::Call([&] {
    Draw();
    Pump();
    chooserActive = GetActiveWindow();
    consoleDisabled = !IsWindowEnabled(Real());
    chooser.EndDialog(IDOK);
  }));
  ASSERT_EQ(chooser.DoModal(), IDOK);
  ASSERT_NE(chooserActive, nullptr);
  EXPECT_NE(chooserActive, Real()) << "the chooser did not take the activation";
  EXPECT_TRUE(consoleDisabled) << "the console took input under the modal chooser";
  Draw();
  Pump();
  EXPECT_EQ(GetActiveWindow(), Real());
  EXPECT_EQ(GetFocus(), RealItem(res::kIdcConsoleInput));
}

TEST_F(Win32FrontEndTest, RealFocusFollowsTheModelsWhenAFocusedButtonGoesDisabled) {
  RecordingDialog& d = Console();
  d.GetDlgItem(res::kIdcKick)->EnableWindow(true);
  ASSERT_TRUE(d.SetFocus(res::kIdcKick));
  Draw();
  ASSERT_EQ(GetFocus(), RealItem(res::kIdcKick));
  // The kicked player is gone: the model disables Kick and focuses the list.
  d.GetDlgItem(res::kIdcKick)->EnableWindow(false);
  ASSERT_TRUE(d.SetFocus(res::kIdcPlayerList));
  Draw();
  EXPECT_EQ(GetFocus(), RealItem(res::kIdcPlayerList));
  // The operator's own moves of the focus are not taken back by a draw.
  SetFocus(RealItem(res::kIdcConsoleInput));
  PostMessageA(RealItem(res::kIdcConsoleInput), WM_KEYDOWN, 'A', 1);
  Pump();
  d.GetDlgItem(res::kIdcPeak)->SetWindowText("3");
  Draw();
  EXPECT_EQ(GetFocus(), RealItem(res::kIdcConsoleInput));
  EXPECT_EQ(d.GetFocusId(), res::kIdcConsoleInput);
}

// Puts the focus back into the duration field when Ban is pressed, as the
// ban dialog does with a duration it cannot read.
class RefusingBanDialog : public RecordingDialog {
 public:
  using RecordingDialog::RecordingDialog;

 protected:
  void OnCommand(int id) override {
    RecordingDialog::OnCommand(id);
    if (id == res::kIdOk) SetFocus(res::kIdcBanDuration);
  }
};

TEST_F(Win32FrontEndTest, FocusTheModelPlacesOnAClickedButtonsCommandReachesTheRealDialog) {
  dialog_ = std::make_unique<RefusingBanDialog>(system_, *res::LoadDialogTemplate(res::kIddBan));
  ASSERT_TRUE(dialog_->Create());
  ASSERT_TRUE(dialog_->SetFocus(res::kIdcBanDuration));
  dialog_->ShowWindow(true);
  Draw();
  HWND duration = RealItem(res::kIdcBanDuration);
  ASSERT_EQ(GetFocus(), duration);
  SetWindowTextA(duration, "soon");
  // The operator clicks Ban: the button takes the real focus, then the
  // model sends it back to the field.
  SendMessageA(RealItem(res::kIdOk), BM_CLICK, 0, 0);
  Pump();
  Draw();
  ASSERT_EQ(dialog_->commands, std::vector<int>{res::kIdOk});
  EXPECT_EQ(GetFocus(), duration) << "the focus stayed on the button; typing would not reach the field";
}

TEST_F(Win32FrontEndTest, ConsoleOpensCentredAndTheChooserCentredOverIt) {
  Console();
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  RECT console{};
  GetWindowRect(Real(), &console);
  EXPECT_LE(std::abs((console.left + console.right) - (work.left + work.right)), 1);
  EXPECT_LE(std::abs((console.top + console.bottom) - (work.top + work.bottom)), 1);
  RecordingDialog chooser(system_, *res::LoadDialogTemplate(res::kIddSelectConfig));
  ASSERT_TRUE(chooser.Create());
  RECT over{};
  GetWindowRect(frontEnd_->NativeOf(chooser), &over);
  EXPECT_LE(std::abs((over.left + over.right) - (console.left + console.right)), 1);
  EXPECT_LE(std::abs((over.top + over.bottom) - (console.top + console.bottom)), 1);
  EXPECT_GT(over.top, console.top + GetSystemMetrics(SM_CYCAPTION)) << "the chooser hides the console's caption";
}

TEST_F(Win32FrontEndTest, ConsoleIsNoSmallerThanItsTemplateAndItsListsGrowWithIt) {
  RecordingDialog& d = Console();
  auto* levelList = d.GetDlgItem<window::ListView>(res::kIdcLevelList);
  levelList->InsertColumn(0, "World");
  levelList->SetColumnWidth(0, window::kAutoSizeUseHeader);
  Draw();
  RECT start{};
  GetWindowRect(Real(), &start);
  auto boxOf = [&](int id) {
    RECT r{};
    GetWindowRect(RealItem(id), &r);
    return r;
  };
  const RECT players = boxOf(res::kIdcPlayerList), levels = boxOf(res::kIdcLevelList);
  const RECT output = boxOf(res::kIdcConsole), input = boxOf(res::kIdcConsoleInput);
  // Smaller than the template: refused.
  MINMAXINFO info{};
  SendMessageA(Real(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, start.right - start.left);
  EXPECT_EQ(info.ptMinTrackSize.y, start.bottom - start.top);
  // Larger: the lists and the console take the room.
  const int dx = 200, dy = 160;
  SetWindowPos(Real(), nullptr, 0, 0, start.right - start.left + dx, start.bottom - start.top + dy,
               SWP_NOMOVE | SWP_NOZORDER);
  auto width = [](const RECT& r) { return r.right - r.left; };
  auto height = [](const RECT& r) { return r.bottom - r.top; };
  EXPECT_EQ(width(boxOf(res::kIdcPlayerList)), width(players) + dx / 2);
  EXPECT_EQ(height(boxOf(res::kIdcPlayerList)), height(players) + dy / 2);
  EXPECT_EQ(width(boxOf(res::kIdcLevelList)), width(levels) + dx / 2);
  EXPECT_EQ(height(boxOf(res::kIdcLevelList)), height(levels) + dy / 2);
  EXPECT_EQ(width(boxOf(res::kIdcConsole)), width(output) + dx);
  EXPECT_EQ(height(boxOf(res::kIdcConsole)), height(output) + dy / 2);
  EXPECT_EQ(boxOf(res::kIdcConsoleInput).top, input.top + dy) << "the input line stays at the bottom";
  RECT levelClient{};
  GetClientRect(RealItem(res::kIdcLevelList), &levelClient);
  EXPECT_EQ(SendMessageA(RealItem(res::kIdcLevelList), LVM_GETCOLUMNWIDTH, 0, 0), levelClient.right)
      << "the level list's one column does not fill the wider list";
  // Back to the template's size: back to the template's places.
  SetWindowPos(Real(), nullptr, 0, 0, start.right - start.left, start.bottom - start.top, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(width(boxOf(res::kIdcPlayerList)), width(players));
  EXPECT_EQ(boxOf(res::kIdcConsoleInput).top - boxOf(res::kIdcConsole).bottom, input.top - output.bottom);
}

TEST_F(Win32FrontEndTest, PlayerListsNameColumnTakesTheWidthTheListGains) {
  RecordingDialog& d = Console();
  auto* players = d.GetDlgItem<window::ListView>(res::kIdcPlayerList);
  const std::vector<int> widths = {160, 50, 60};
  for (size_t c = 0; c < widths.size(); ++c) {
    players->InsertColumn(static_cast<int>(c), "C" + std::to_string(c));
    players->SetColumnWidth(static_cast<int>(c), widths[c]);
  }
  Draw();
  HWND list = RealItem(res::kIdcPlayerList);
  auto shown = [&] {
    std::vector<int> w;
    for (size_t c = 0; c < widths.size(); ++c) {
      w.push_back(static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0)));
    }
    return w;
  };
  auto listWidth = [&] {
    RECT r{};
    GetWindowRect(list, &r);
    return static_cast<int>(r.right - r.left);
  };
  ASSERT_EQ(shown(), widths);
  RECT start{};
  GetWindowRect(Real(), &start);
  const int templateList = listWidth();
  // The window grows, grows more, the model gives the names another width
  // while it is larger, the window goes back to its first size, and a width
  // the operator dragged the names to moves with the next growth.
  struct Step {
    const char* what;
    int dx;
    int modelName;  // the model's Name width from this step on, 0 unchanged
    int name;       // the real Name column's width less what the list gained
    int drag = 0;   // the operator drags the real Name column to this first, 0 not
  };
  for (const Step& step : {
           Step{"larger", 200, 0, 160},
           Step{"larger still", 310, 0, 160},
           Step{"the model's names narrower in the larger window", 310, 120, 120},
           Step{"back at the first size", 0, 0, 120},
           Step{"dragged wider, then larger: the drag is kept", 200, 0, 150, 150},
       }) {
    SCOPED_TRACE(step.what);
    if (step.drag > 0) SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, step.drag);
    if (step.modelName > 0) {
      players->SetColumnWidth(0, step.modelName);
      Draw();
    }
    SetWindowPos(Real(), nullptr, 0, 0, start.right - start.left + step.dx, start.bottom - start.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    const int gained = listWidth() - templateList;
    EXPECT_EQ(gained > 0, step.dx > 0);
    EXPECT_EQ(shown(), (std::vector<int>{step.name + gained, widths[1], widths[2]}));
  }
}

TEST_F(Win32FrontEndTest, ArrowKeysMoveTheFocusPastFramesAndLabels) {
  RecordingDialog& d = Console();
  d.GetDlgItem(res::kIdcKick)->EnableWindow(true);
  Draw();
  struct Case {
    int from;
    WPARAM key;
    int to;
  };
  // Frames ("Levels", "Console") and labels lie between these in the tab order.
  for (const Case& c :
       {Case{res::kIdcKick, VK_DOWN, res::kIdcLevelList}, Case{res::kIdcKick, VK_RIGHT, res::kIdcLevelList},
        Case{res::kIdcTerminate, VK_DOWN, res::kIdcConsoleInput}, Case{res::kIdcNextLevel, VK_UP, res::kIdcLevelList},
        Case{res::kIdcTerminate, VK_LEFT, res::kIdcSelectLevel}}) {
    SCOPED_TRACE("from " + std::to_string(c.from) + " key " + std::to_string(c.key));
    SetFocus(RealItem(c.from));
    ASSERT_EQ(GetFocus(), RealItem(c.from));
    PostMessageA(RealItem(c.from), WM_KEYDOWN, c.key, 1);
    Pump();
    char cls[32] = {};
    GetClassNameA(GetFocus(), cls, sizeof cls);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.to) << "the focus went to a " << cls << " \"" << Text(GetFocus()) << "\"";
  }
  // A list keeps its arrows for its rows.
  SetFocus(RealItem(res::kIdcLevelList));
  PostMessageA(RealItem(res::kIdcLevelList), WM_KEYDOWN, VK_DOWN, 1);
  Pump();
  EXPECT_EQ(GetFocus(), RealItem(res::kIdcLevelList));
}

// Sends its input line as the console window does: the line is emptied.
class SendingDialog : public RecordingDialog {
 public:
  using RecordingDialog::RecordingDialog;

 protected:
  void OnCommand(int id) override {
    RecordingDialog::OnCommand(id);
    if (id == res::kIdcSend) GetDlgItem(res::kIdcConsoleInput)->SetWindowText("");
  }
};

TEST_F(Win32FrontEndTest, UpAndDownInTheInputLineRecallSentCommands) {
  dialog_ = std::make_unique<SendingDialog>(system_, *res::LoadDialogTemplate(res::kIddServer));
  ASSERT_TRUE(dialog_->Create());
  ASSERT_TRUE(dialog_->SetFocus(res::kIdcConsoleInput));
  dialog_->ShowWindow(true);
  Draw();
  HWND input = RealItem(res::kIdcConsoleInput);
  ASSERT_EQ(GetFocus(), input);
  auto press = [&](WPARAM vk) {
    PostMessageA(input, WM_KEYDOWN, vk, 1);
    Pump();
  };
  for (const char* command : {"status", "say hi", "say hi", "kick 2"}) {
    SetWindowTextA(input, command);
    press(VK_RETURN);
    ASSERT_EQ(Text(input), "") << command << " was not sent";
  }
  EXPECT_EQ(frontEnd_->History().Size(), 3u) << "a repeat is kept once";
  SetWindowTextA(input, "draft");
  auto caretAtEnd = [&] {
    DWORD start = 0, end = 0;
    SendMessageA(input, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start == end && end == static_cast<DWORD>(GetWindowTextLengthA(input));
  };
  struct Step {
    WPARAM key;
    const char* shown;
  };
  for (const Step& step : {Step{VK_UP, "kick 2"}, Step{VK_UP, "say hi"}, Step{VK_UP, "status"}, Step{VK_UP, "status"},
                           Step{VK_DOWN, "say hi"}, Step{VK_DOWN, "kick 2"}, Step{VK_DOWN, "draft"}}) {
    press(step.key);
    EXPECT_EQ(Text(input), step.shown);
    EXPECT_EQ(dialog_->GetDlgItem(res::kIdcConsoleInput)->GetWindowText(), step.shown) << "the model has it too";
    EXPECT_TRUE(caretAtEnd()) << step.shown;
  }
  // A recalled command is sent like a typed one.
  press(VK_UP);
  press(VK_RETURN);
  EXPECT_EQ(dialog_->commands.back(), res::kIdcSend);
  EXPECT_EQ(frontEnd_->History().Size(), 3u);
}

}  // namespace

namespace {

TEST_F(Win32FrontEndTest, TypingStopsAtTheInputLinesLimitInTheRealLine) {
  // A command longer than the engine takes must stop where the operator
  // types, not be cut without a word when it is sent.
  RecordingDialog& d = Console();
  auto* line = d.GetDlgItem<window::Edit>(res::kIdcConsoleInput);
  line->SetLimitText(119);
  ASSERT_TRUE(d.SetFocus(res::kIdcConsoleInput));
  Draw();
  HWND input = RealItem(res::kIdcConsoleInput);
  ASSERT_EQ(GetFocus(), input);
  for (int i = 0; i < 130; ++i) PostMessageA(input, WM_CHAR, static_cast<WPARAM>('a' + i % 26), 1);
  Pump();
  EXPECT_EQ(Text(input).size(), 119u);
  EXPECT_EQ(line->GetWindowText(), Text(input)) << "the model holds another text than the real line";
  // Pasted text is cut the same way.
  SetWindowTextA(input, "");
  SendMessageA(input, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::string(200, 'p').c_str()));
  Pump();
  EXPECT_EQ(Text(input).size(), 119u);
}

}  // namespace

}  // namespace win32ui_test
