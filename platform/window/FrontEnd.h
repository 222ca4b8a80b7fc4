// What a front end (terminal, headless, a test script) offers the window
// system. The loop calls everything here on the window thread, except Wake,
// which any thread may call.
#pragma once

#include <optional>

namespace window {

class Window;
class WindowSystem;
struct MessageBoxModel;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Blocks until input arrived (turned into messages and handed to
  // WindowSystem::DispatchInput or to model operations before returning),
  // Wake was called, or `timeoutMs` passed (< 0: no time limit). Must not
  // spin; a Wake that came before the call makes it return at once.
  virtual void Wait(int timeoutMs) = 0;

  // Any thread: make a current or the next Wait return.
  virtual void Wake() = 0;

  // The model changed since the last call (WindowSystem::ChangeCount).
  virtual void Draw(WindowSystem&) {}

  // Gives the front end the chance to answer a message box without showing
  // it; nullopt shows the box in a nested modal loop.
  virtual std::optional<int> AnswerMessageBox(const MessageBoxModel&) { return std::nullopt; }

  // The wait cursor count changed (WaitCursor); `count` > 0 shows it. Called
  // at once, also in the middle of work that pumps no messages.
  virtual void OnWaitCursorChanged(int /*count*/) {}

  // A window was created (its controls exist) or is being destroyed.
  virtual void OnWindowCreated(Window&) {}
  virtual void OnWindowDestroyed(Window&) {}
};

}  // namespace window
