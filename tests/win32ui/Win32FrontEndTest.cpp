// The Win32 front end against real windows (run under wine by ctest): model
// dialogs become the real dialogs of kormserv.exe's resources, the model's
// state shows in the real controls after a Draw, and what is done to the
// real controls comes back to the model as its own input.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/win32ui/Win32Fixture.h"

namespace win32ui_test {

namespace {

using win32ui_test::CellText;
using win32ui_test::RecordingDialog;
using win32ui_test::Text;
using win32ui_test::Win32FrontEndTest;

TEST_F(Win32FrontEndTest, ModelDialogBecomesTheRealDialogWithItsControls) {
  RecordingDialog& d = Console();
  ASSERT_NE(Real(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Real()));
  for (const auto& c : d.Controls()) {
    if (c->Id() == window::kNoId) continue;
    SCOPED_TRACE("control " + std::to_string(c->Id()));
    HWND real = RealItem(c->Id());
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(IsWindowVisible(real) != 0, c->IsVisible());
    EXPECT_EQ(IsWindowEnabled(real) != 0, c->IsEnabled());
    // The model measures its controls in the real dialog's pixels.
    RECT r;
    GetWindowRect(real, &r);
    EXPECT_EQ(c->WidthPixels(), r.right - r.left);
  }
  char cls[64] = {};
  GetClassNameA(RealItem(res::kIdcPlayerList), cls, sizeof cls);
  EXPECT_STREQ(cls, "SysListView32");
  EXPECT_TRUE(GetWindowLongA(RealItem(res::kIdcPlayerList), GWL_STYLE) & LVS_REPORT);
}

TEST_F(Win32FrontEndTest, DrawWritesTextsStatesAndTitleIntoTheRealControls) {
  RecordingDialog& d = Console();
  d.SetWindowText("Tessel's Korm Dedicated Server V1.0.3");
  d.GetDlgItem(res::kIdcServerName)->SetWindowText("Demo");
  d.GetDlgItem(res::kIdcPeak)->SetWindowText("7");
  d.GetDlgItem(res::kIdcKick)->EnableWindow(true);
  d.GetDlgItem(res::kIdcNextLevel)->EnableWindow(false);
  d.GetDlgItem(res::kIdcClearConsole)->ShowWindow(false);
  Draw();
  EXPECT_EQ(Text(Real()), "Tessel's Korm Dedicated Server V1.0.3");
  EXPECT_EQ(Text(RealItem(res::kIdcServerName)), "Demo");
  EXPECT_EQ(Text(RealItem(res::kIdcPeak)), "7");
  EXPECT_TRUE(IsWindowEnabled(RealItem(res::kIdcKick)));
  EXPECT_FALSE(IsWindowEnabled(RealItem(res::kIdcNextLevel)));
  EXPECT_FALSE(IsWindowVisible(RealItem(res::kIdcClearConsole)));

  // Console output: appended lines are added, a cleared console is empty.
  auto* console = d.GetDlgItem<window::Edit>(res::kIdcConsole);
  console->SetSel(-1, -1);
  console->ReplaceSel("Server is running.\r\n");
  Draw();
  console->ReplaceSel("50% done\r\n");
  Draw();
  EXPECT_EQ(Text(RealItem(res::kIdcConsole)), "Server is running.\r\n50% done\r\n");
  console->SetWindowText("");
  Draw();
  EXPECT_EQ(Text(RealItem(res::kIdcConsole)), "");
}

TEST_F(Win32FrontEndTest, EveryLabelFitsOnOneLineInTheDialogsFont) {
  // The templates are laid out in dialog units of their font; a substitute
  // font of other proportions (wine without its own fonts) wraps the labels.
  for (const int id : {res::kIddServer, res::kIddSelectConfig}) {
    SCOPED_TRACE("dialog " + std::to_string(id));
    dialog_ = std::make_unique<RecordingDialog>(system_, *res::LoadDialogTemplate(id));
    ASSERT_TRUE(dialog_->Create());
    HDC dc = GetDC(Real());
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(Real(), WM_GETFONT, 0, 0)));
    int labels = 0;
    for (HWND c = GetWindow(Real(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[32] = {};
      GetClassNameA(c, cls, sizeof cls);
      const std::string text = Text(c);
      // Fields with an id show values the window writes, not labels.
      const int cid = GetDlgCtrlID(c);
      const bool field = cid != window::kNoId && cid != 0xFFFF && dialog_->GetDlgItem(cid) != nullptr;
      if (std::string(cls) != "Static" || text.empty() || field) continue;
      ++labels;
      SIZE size{};
      GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
      RECT room{};
      GetClientRect(c, &room);
      EXPECT_LE(size.cx, room.right - room.left)
          << "\"" << text << "\" is cut (on wine: are its own fonts installed? scripts/setup.sh)";
    }
    EXPECT_GT(labels, 0);
    SelectObject(dc, old);
    ReleaseDC(Real(), dc);
    dialog_.reset();
  }
}

TEST_F(Win32FrontEndTest, ListRowsFollowTheModel) {
  RecordingDialog& d = Console();
  auto* list = d.GetDlgItem<window::ListView>(res::kIdcPlayerList);
  window::ImageList images(16, 16, 9);
  for (const int id : res::kStateIconOrder) images.Add(*res::LoadIcon(id));
  list->SetStateImageList(&images);
  list->InsertColumn(0, "Name", window::Alignment::kLeft, 120);
  list->InsertColumn(1, "Ping", window::Alignment::kLeft, 40);
  for (const char* name : {"Hunter - [127.0.0.2]", "Prey - [127.0.0.3]", "Third - [127.0.0.4]"}) {
    const int row = list->InsertItem(list->GetItemCount(), name);
    list->SetItemText(row, 1, std::to_string(50 * (row + 1)));
    list->SetItemStateImage(row, row + 2);
  }
  list->SetItemSelected(1, true);
  Draw();
  HWND real = RealItem(res::kIdcPlayerList);
  ASSERT_EQ(SendMessageA(real, LVM_GETITEMCOUNT, 0, 0), 3);
  struct Want {
    int row;
    const char* name;
    const char* ping;
    int image;
    bool selected;
  };
  for (const Want& w : {Want{0, "Hunter - [127.0.0.2]", "50", 2, false}, Want{1, "Prey - [127.0.0.3]", "100", 3, true},
                        Want{2, "Third - [127.0.0.4]", "150", 4, false}}) {
    SCOPED_TRACE("row " + std::to_string(w.row));
    EXPECT_EQ(CellText(real, w.row, 0), w.name);
    EXPECT_EQ(CellText(real, w.row, 1), w.ping);
    const auto state = static_cast<UINT>(
        SendMessageA(real, LVM_GETITEMSTATE, static_cast<WPARAM>(w.row), LVIS_STATEIMAGEMASK | LVIS_SELECTED));
    EXPECT_EQ((state & LVIS_STATEIMAGEMASK) >> 12, static_cast<UINT>(w.image));
    EXPECT_EQ((state & LVIS_SELECTED) != 0, w.selected);
  }
  // The model's own selection notified once; the front end's writing it
  // into the real list is not taken for the operator's doing.
  EXPECT_EQ(d.notifications.size(), 1u);

  list->DeleteItem(0);
  list->SetItemText(0, 1, "7");
  Draw();
  ASSERT_EQ(SendMessageA(real, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(CellText(real, 0, 1), "7");
  EXPECT_EQ(CellText(real, 1, 0), "Third - [127.0.0.4]");
  EXPECT_EQ(d.notifications.size(), 1u);
}

TEST_F(Win32FrontEndTest, ConsoleShowsTheModelsWholeTextPastTheRealEditsDefaultLimit) {
  // A real edit takes about 32000 characters unless told otherwise; a long
  // session's console holds more before it is trimmed.
  RecordingDialog& d = Console();
  auto* console = d.GetDlgItem<window::Edit>(res::kIdcConsole);
  const std::string line = std::string(197, 'x') + "\r\n";
  for (int i = 0; i < 250; ++i) {
    console->SetSel(-1, -1);
    console->ReplaceSel(std::to_string(i) + line);
    if (i % 10 == 0) Draw();
  }
  Draw();
  ASSERT_GT(console->GetTextLength(), 40000);
  const std::string real = Text(RealItem(res::kIdcConsole));
  EXPECT_EQ(real.size(), console->GetWindowText().size());
  EXPECT_TRUE(real == console->GetWindowText()) << "the real console's text is not the model's";
}

TEST_F(Win32FrontEndTest, LastColumnThatFillsTheListFillsTheRealOne) {
  // The model sizes it from the list's outer width; the real list must not
  // need a horizontal scroll bar for it.
  RecordingDialog& d = Console();
  auto* levels = d.GetDlgItem<window::ListView>(res::kIdcLevelList);
  levels->InsertColumn(0, "World");
  levels->SetColumnWidth(0, window::kAutoSizeUseHeader);
  Draw();
  HWND real = RealItem(res::kIdcLevelList);
  RECT client;
  GetClientRect(real, &client);
  EXPECT_EQ(SendMessageA(real, LVM_GETCOLUMNWIDTH, 0, 0), client.right - client.left);
  EXPECT_GT(levels->GetColumnWidth(0), client.right - client.left);
}

TEST_F(Win32FrontEndTest, MessageBoxIsRealAndTheModelRunsOnWhileItIsUp) {
  RecordingDialog& d = Console();
  d.SetTimer(7, 10);
  // The operator: answers Yes once the model's timer has ticked behind the box.
  std::atomic<bool> answered{false};
  std::string shownText;
  std::thread operatorThread([&] {
    for (int i = 0; i < 300 && !answered; ++i) {
      HWND box = FindWindowA("#32770", "TesselKORMServ");
      if (box && d.timerTicks > 2) {
        HWND label = GetDlgItem(box, 0xFFFF);
        shownText = label ? Text(label) : "";
        SendMessageA(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
        answered = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Never leave the box waiting: a failing run must end, not hang.
    if (!answered) {
      if (HWND box = FindWindowA("#32770", "TesselKORMServ")) SendMessageA(GetDlgItem(box, IDNO), BM_CLICK, 0, 0);
    }
  });
  const int answer = window::MessageBox(system_, &d, "Are you sure you want to stop the server?", "TesselKORMServ",
                                        window::kMbYesNo | window::kMbIconQuestion);
  operatorThread.join();
  ASSERT_TRUE(answered) << "no box, or the model's timer did not run while it was up";
  EXPECT_EQ(answer, IDYES);
  EXPECT_EQ(shownText, "Are you sure you want to stop the server?");
}

TEST_F(Win32FrontEndTest, EnterOnTheStopQuestionAnswersNo) {
  // An operator who was typing a command and pressed Escape then Enter must
  // not stop the server: No is the real box's default button.
  RecordingDialog& d = Console();
  std::atomic<bool> pressed{false};
  std::thread operatorThread([&] {
    for (int i = 0; i < 300 && !pressed; ++i) {
      if (HWND box = FindWindowA("#32770", "Stop question")) {
        PostMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
        pressed = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Enter that did not close it: Yes, so the run fails instead of hanging.
    for (int i = 0; i < 40; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      HWND box = FindWindowA("#32770", "Stop question");
      if (!box) break;
      if (i == 39) SendMessageA(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
    }
  });
  const int answer = window::MessageBox(system_, &d, "Are you sure you want to stop the server?", "Stop question",
                                        window::kMbYesNo | window::kMbIconQuestion | window::kMbDefButton2);
  operatorThread.join();
  ASSERT_TRUE(pressed) << "no box";
  EXPECT_EQ(answer, IDNO) << "Enter answered the stop question with Yes";
}

TEST_F(Win32FrontEndTest, ModelRunsOnBehindABoxOpenedWhileAnotherIsUp) {
  // The question is up when something the model runs meanwhile (a failure
  // seen by a timer, say) shows its own box: the model goes on behind both.
  RecordingDialog& d = Console();
  d.SetTimer(7, 10);
  int innerAnswer = 0;
  d.PostMessage(window::Message::Call([&] {
    innerAnswer = window::MessageBox(system_, &d, "The engine failed.", "Inner", window::kMbOk | window::kMbIconError);
  }));
  std::atomic<int> ticksBehindInner{-1};
  std::thread operatorThread([&] {
    auto waitFor = [](auto ready) {
      for (int i = 0; i < 300; ++i) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      return false;
    };
    if (waitFor([] { return FindWindowA("#32770", "Inner") != nullptr; })) {
      const int before = d.timerTicks;
      waitFor([&] { return d.timerTicks > before + 2; });
      ticksBehindInner = d.timerTicks - before;
      SendMessageA(GetDlgItem(FindWindowA("#32770", "Inner"), IDOK), BM_CLICK, 0, 0);
    }
    // Never leave a box waiting: a failing run must end, not hang.
    waitFor([] { return FindWindowA("#32770", "Inner") == nullptr; });
    if (HWND box = FindWindowA("#32770", "Outer")) SendMessageA(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
  });
  const int answer = window::MessageBox(system_, &d, "Stop?", "Outer", window::kMbYesNo | window::kMbIconQuestion);
  operatorThread.join();
  EXPECT_EQ(answer, IDYES);
  EXPECT_EQ(innerAnswer, IDOK);
  EXPECT_GT(ticksBehindInner, 2) << "the model's timer stopped while the inner box was up";
}

TEST_F(Win32FrontEndTest, DialogIconsGoWithTheDialog) {
  // A window does not destroy the icons it was given; a dialog made again
  // and again must not leave its icons behind each time.
  Console();
  const auto big = reinterpret_cast<HICON>(SendMessageA(Real(), WM_GETICON, ICON_BIG, 0));
  const auto smallIcon = reinterpret_cast<HICON>(SendMessageA(Real(), WM_GETICON, ICON_SMALL, 0));
  ASSERT_NE(big, nullptr);
  ASSERT_NE(smallIcon, nullptr);
  auto alive = [](HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return false;
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return true;
  };
  EXPECT_TRUE(alive(big));
  dialog_->Destroy();
  EXPECT_FALSE(alive(big));
  EXPECT_FALSE(alive(smallIcon));
}

TEST_F(Win32FrontEndTest, OperatorActionsOnRealControlsReachTheModel) {
  RecordingDialog& d = Console();
  // A click on an enabled button is its command; a disabled model button
  // gives none.
  SendMessageA(RealItem(res::kIdcNextLevel), BM_CLICK, 0, 0);
  EXPECT_EQ(d.commands, std::vector<int>{res::kIdcNextLevel});
  SendMessageA(Real(), WM_COMMAND, MAKEWPARAM(res::kIdcKick, BN_CLICKED),
               reinterpret_cast<LPARAM>(RealItem(res::kIdcKick)));
  EXPECT_EQ(d.commands, std::vector<int>{res::kIdcNextLevel});

  // Typing in the input line.
  SetWindowTextA(RealItem(res::kIdcConsoleInput), "status");
  EXPECT_EQ(d.GetDlgItem(res::kIdcConsoleInput)->GetWindowText(), "status");
  // The model empties it (a sent line): the real one follows.
  d.GetDlgItem(res::kIdcConsoleInput)->SetWindowText("");
  Draw();
  EXPECT_EQ(Text(RealItem(res::kIdcConsoleInput)), "");

  // Selecting a row of the real list selects it in the model and notifies.
  auto* levels = d.GetDlgItem<window::ListView>(res::kIdcLevelList);
  levels->InsertColumn(0, "World");
  levels->InsertItem(0, "DM\\Tower");
  levels->InsertItem(1, "DM\\Docks");
  Draw();
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED;
  item.state = LVIS_SELECTED;
  SendMessageA(RealItem(res::kIdcLevelList), LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_TRUE(levels->IsItemSelected(1));
  ASSERT_FALSE(d.notifications.empty());
  EXPECT_EQ(d.notifications.back(), std::make_pair(res::kIdcLevelList, window::NotifyCode::kItemChanged));

  // Escape pressed in the real dialog is the model's Cancel.
  PostMessageA(Real(), WM_KEYDOWN, VK_ESCAPE, 1);
  Pump();
  EXPECT_EQ(d.commands.back(), IDCANCEL);  // Windows' macro: the same number
  // Enter in the input line is the hidden default button "*Send*".
  SetFocus(RealItem(res::kIdcConsoleInput));
  PostMessageA(RealItem(res::kIdcConsoleInput), WM_KEYDOWN, VK_RETURN, 1);
  Pump();
  EXPECT_EQ(d.commands.back(), res::kIdcSend);
  // Alt and a button's mnemonic letter press that button.
  PostMessageA(Real(), WM_SYSCHAR, 'n', 0x20000000);
  Pump();
  EXPECT_EQ(d.commands.back(), res::kIdcNextLevel);
}

TEST_F(Win32FrontEndTest, ChooserComboShowsTheModelsItemsAndReportsTheChoice) {
  dialog_ = std::make_unique<RecordingDialog>(system_, *res::LoadDialogTemplate(res::kIddSelectConfig));
  ASSERT_TRUE(dialog_->Create());
  auto* combo = dialog_->GetDlgItem<window::ComboBox>(res::kIdcConfigCombo);
  for (const char* name : {"Beta", "alpha", "Gamma"}) combo->AddString(name);
  combo->SetCurSel(0);
  dialog_->ShowWindow(true);
  Draw();
  HWND real = RealItem(res::kIdcConfigCombo);
  ASSERT_EQ(SendMessageA(real, CB_GETCOUNT, 0, 0), 3);
  for (int i = 0; i < 3; ++i) {
    char text[64] = {};
    SendMessageA(real, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(text, combo->GetLBText(i)) << "item " << i;  // the model's order, not re-sorted
  }
  EXPECT_EQ(SendMessageA(real, CB_GETCURSEL, 0, 0), 0);
  SendMessageA(real, CB_SETCURSEL, 2, 0);
  SendMessageA(Real(), WM_COMMAND, MAKEWPARAM(res::kIdcConfigCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(real));
  EXPECT_EQ(combo->GetCurSel(), 2);
  SendMessageA(RealItem(res::kIdOk), BM_CLICK, 0, 0);
  EXPECT_EQ(dialog_->commands.back(), res::kIdOk);
}

TEST_F(Win32FrontEndTest, PicturePopupIsBorderlessCentredAndGoesWithItsModel) {
  auto picture = std::make_unique<window::BitmapWindow>(system_);
  const window::Bitmap splash = *res::LoadBitmap(res::kIdbSplash);
  picture->SetBitmap(splash);
  ASSERT_TRUE(picture->Create());
  picture->ShowWindow(true);
  Draw();
  HWND real = frontEnd_->NativeOf(*picture);
  ASSERT_NE(real, nullptr);
  EXPECT_TRUE(IsWindowVisible(real));
  const auto style = static_cast<DWORD>(GetWindowLongA(real, GWL_STYLE));
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
  RECT r;
  GetWindowRect(real, &r);
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 480);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 640) / 2);
  // It shows the picture, and still does after further draws of the model.
  for (int pass = 0; pass < 2; ++pass) {
    Draw();
    Pump();
    UpdateWindow(real);
    HDC dc = GetDC(real);
    for (const auto& [x, y] : {std::pair{320, 240}, std::pair{10, 10}, std::pair{600, 450}, std::pair{100, 400}}) {
      const window::Rgb want = splash.At(x, y);
      EXPECT_EQ(GetPixel(dc, x, y), RGB(want.r, want.g, want.b)) << "pass " << pass << " at " << x << "," << y;
    }
    ReleaseDC(real, dc);
  }
  picture->Destroy();
  EXPECT_FALSE(IsWindow(real));
}

TEST_F(Win32FrontEndTest, WaitCursorShowsTheWindowAtOnce) {
  // Work under the wait cursor pumps no messages and draws nothing itself.
  dialog_ = std::make_unique<RecordingDialog>(system_, *res::LoadDialogTemplate(res::kIddServer));
  ASSERT_TRUE(dialog_->Create());
  dialog_->ShowWindow(true);
  dialog_->GetDlgItem(res::kIdcServerName)->SetWindowText("Starting");
  EXPECT_FALSE(IsWindowVisible(Real()));
  {
    window::WaitCursor wait(system_);
    EXPECT_TRUE(IsWindowVisible(Real()));
    EXPECT_EQ(Text(RealItem(res::kIdcServerName)), "Starting");
  }
}

}  // namespace

}  // namespace win32ui_test
