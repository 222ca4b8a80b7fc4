// CSplashWnd: the splash picture (bitmap 142) in a borderless pop-up over the
// console window while it opens; it closes after 750 ms (timer 1) or at the
// first key or mouse button press, which it swallows.
//
// Process-wide state, window thread only: the allow flag and the pointer to
// the one splash window. The window lives on the heap and deletes itself
// when destroyed (the pointer is cleared by its destructor).
#pragma once

#include "platform/window/BitmapWindow.h"
#include "platform/window/Message.h"

namespace ui {

class CSplashWnd final : public window::BitmapWindow {
 public:
  static void AllowSplash(bool allow);
  // Shows the splash owned by `owner` unless not allowed, already shown, or
  // the bitmap is missing.
  static void ShowSplash(window::Window& owner);
  static void CloseSplash();
  // True when `msg` closed the splash and must be discarded.
  static bool FilterSplashInput(const window::Message& msg);
  static CSplashWnd* Current();

  ~CSplashWnd() override;

  // Input that reaches the splash itself closes it as well.
  bool PreTranslateMessage(const window::Message& msg) override { return FilterSplashInput(msg); }

 protected:
  bool OnCreate() override;
  void OnTimer(int id) override;

 private:
  explicit CSplashWnd(window::WindowSystem& system) : window::BitmapWindow(system) {}
};

}  // namespace ui
