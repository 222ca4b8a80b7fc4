// The fixture of the Win32 front-end tests: a window system drawn by the
// front end, with kormserv.exe's resources, and helpers that read the real
// windows back. Window thread (the test's) only.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/frontend/win32/Win32FrontEnd.h"
#include "platform/window/BitmapWindow.h"
#include "platform/window/Button.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ImageList.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"
#include "res/Resources.h"

#include "platform/frontend/win32/Win32Api.h"  // after the window model
#include "tests/win32res/ProgramModule.h"

namespace win32ui_test {

// A dialog that records what reaches it.
class RecordingDialog : public window::Dialog {
 public:
  using window::Dialog::Dialog;
  std::vector<int> commands;
  std::vector<std::pair<int, window::NotifyCode>> notifications;
  std::atomic<int> timerTicks{0};

 protected:
  void OnTimer(int) override { ++timerTicks; }
  void OnCommand(int id) override { commands.push_back(id); }
  void OnNotify(int id, window::NotifyCode code) override { notifications.emplace_back(id, code); }
};

// The whole text of a real window, however long.
inline std::string Text(HWND w) {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(w)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(w, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline std::string CellText(HWND list, int row, int column) {
  char buffer[256] = {};
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

class Win32FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(win32res_test::ProgramModule::Get(), nullptr) << win32res_test::kProgramNotOpened;
    window::Win32Config config;
    config.instance = win32res_test::ProgramModule::Get();
    // The ids the program hands the front end (app/win32/WindowMode.cpp).
    config.appIconId = res::kIdiApp;
    config.splashBitmapId = res::kIdbSplash;
    config.consoleInputId = res::kIdcConsoleInput;
    frontEnd_ = std::make_unique<window::Win32FrontEnd>(system_, config);
    system_.SetFrontEnd(frontEnd_.get());
  }
  void TearDown() override {
    dialog_.reset();
    system_.SetFrontEnd(nullptr);
  }

  // The console window's template, created and shown.
  RecordingDialog& Console() {
    dialog_ = std::make_unique<RecordingDialog>(system_, *res::LoadDialogTemplate(res::kIddServer));
    EXPECT_TRUE(dialog_->Create());
    dialog_->ShowWindow(true);
    frontEnd_->Draw(system_);
    return *dialog_;
  }
  HWND Real() const { return frontEnd_->NativeOf(*dialog_); }
  HWND RealItem(int id) const { return GetDlgItem(Real(), id); }
  void Draw() { frontEnd_->Draw(system_); }
  // Lets the real windows handle what was posted to them.
  void Pump() { frontEnd_->Wait(0); }

  window::WindowSystem system_;
  std::unique_ptr<window::Win32FrontEnd> frontEnd_;
  std::unique_ptr<RecordingDialog> dialog_;
};

}  // namespace win32ui_test
