// ErrorTextsFrontEnd: a front end around another that keeps the text of
// every error box it is asked to show, so the program can print them once
// the screen is given back. A box drawn in the terminal goes with the
// window, and with it the reason the run ended; a full-screen program says
// it again on standard error after it has left the screen.
//
// Window thread, as the front end it wraps, which it owns. The texts are
// written to the caller's string, which must outlive the front end.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/window/FrontEnd.h"
#include "platform/window/Sanitize.h"

namespace app {

class ErrorTextsFrontEnd final : public window::FrontEnd {
 public:
  // Each error box adds MessageBoxLines (HeadlessFrontEnd.h) and a line end
  // to `texts`, decoded into `charset`.
  ErrorTextsFrontEnd(std::unique_ptr<window::FrontEnd> inner, std::string& texts, window::Charset charset);

  void Wait(int timeoutMs) override { inner_->Wait(timeoutMs); }
  void Wake() override { inner_->Wake(); }
  void Draw(window::WindowSystem& system) override { inner_->Draw(system); }
  std::optional<int> AnswerMessageBox(const window::MessageBoxModel& box) override;
  void OnWaitCursorChanged(int count) override { inner_->OnWaitCursorChanged(count); }
  void OnWindowCreated(window::Window& window) override { inner_->OnWindowCreated(window); }
  void OnWindowDestroyed(window::Window& window) override { inner_->OnWindowDestroyed(window); }

 private:
  std::unique_ptr<window::FrontEnd> inner_;
  std::string& texts_;
  window::Charset charset_;
};

}  // namespace app
