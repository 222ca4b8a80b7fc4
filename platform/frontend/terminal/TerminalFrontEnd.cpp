#include "platform/frontend/terminal/TerminalFrontEnd.h"

#include <curses.h>

#include <chrono>

#include "platform/frontend/terminal/TerminalTty.h"
#include "platform/os/EventWait.h"
#include "platform/window/BitmapWindow.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"

namespace window {

TerminalFrontEnd::TerminalFrontEnd(WindowSystem& system, terminal::Screen& screen, TerminalConfig config)
    : system_(system), screen_(screen), config_(config), history_(config.historySize) {
  if (screen_.IsOpen()) nodelay(stdscr, TRUE);
  screen_.WakeOnResize(&wake_);
}

TerminalFrontEnd::~TerminalFrontEnd() { screen_.WakeOnResize(nullptr); }

void TerminalFrontEnd::Wait(int timeoutMs) {
  // A stop that had to close a window over the console goes on as soon as
  // the console's loop waits again.
  if (stopPending_ && DeliverStop()) return;
  // Once the input has ended it is ready for ever: waiting on it would spin.
  const int inputFd = screen_.IsOpen() && !inputEnded_ ? screen_.InputFd() : -1;
  const platform::WaitOutcome outcome =
      platform::WaitForEvents(wake_, config_.stopSignals, inputFd, std::chrono::milliseconds(timeoutMs));
  if (outcome.stop) RequestStop();
  // The new size is taken between keys, never in the middle of one.
  if (screen_.TakeResize()) system_.Invalidate();
  const bool read = ReadInput();
  // Ready with nothing to read: the terminal is gone or the input was never
  // one (< /dev/null). Nobody can answer a question, so it is a stop as
  // from SIGHUP.
  if (outcome.input && !read && terminal::InputAtEnd(inputFd)) {
    inputEnded_ = true;
    RequestStop();
  }
}

bool TerminalFrontEnd::NextKey(int& code, bool& functionKey) {
  if (!screen_.IsOpen()) return false;
  wint_t wch = 0;
  const int got = wget_wch(stdscr, &wch);
  if (got == ERR) return false;
  code = static_cast<int>(wch);
  functionKey = got == KEY_CODE_YES;
  return true;
}

bool TerminalFrontEnd::ReadInput() {
  int code = 0;
  bool functionKey = false;
  bool read = false;
  while (NextKey(code, functionKey)) {
    read = true;
    if (functionKey && code == KEY_RESIZE) {
      screen_.Resized();
      system_.Invalidate();
      continue;
    }
    if (functionKey && code == KEY_MOUSE) {
      ReadMouse();
      continue;
    }
    bool afterEscape = false;
    if (!functionKey && code == 27) {
      // ESC and a key at once is Alt+key; ESC alone (or twice) is Escape.
      int next = 0;
      bool nextFunction = false;
      if (NextKey(next, nextFunction)) {
        if (!nextFunction && next == 27) {
          unget_wch(27);
        } else {
          code = next;
          functionKey = nextFunction;
          afterEscape = true;
        }
      }
    }
    if (const auto mapped = terminal::MapKey(code, functionKey, afterEscape)) ProcessKey(*mapped);
  }
  return read;
}

void TerminalFrontEnd::ReadMouse() {
  MEVENT ev{};
  if (getmouse(&ev) != OK) return;
  if (ev.bstate & BUTTON1_DOUBLE_CLICKED)
    ProcessClick(ev.x, ev.y, true);
  else if (ev.bstate & BUTTON1_CLICKED)
    ProcessClick(ev.x, ev.y, false);
  else if (ev.bstate & BUTTON3_CLICKED)
    ProcessClick(ev.x, ev.y, false, kMouseRight);
  else if (ev.bstate & BUTTON4_PRESSED)
    ProcessWheel(ev.x, ev.y, -3);
  else if (ev.bstate & BUTTON5_PRESSED)
    ProcessWheel(ev.x, ev.y, 3);
}

const TerminalFrontEnd::Placement* TerminalFrontEnd::PlacementOf(const Window* window) const {
  if (!window) return nullptr;
  for (const Placement& p : placements_) {
    if (p.handle == window->Handle()) return &p;
  }
  return nullptr;
}

std::optional<int> TerminalFrontEnd::AnswerMessageBox(const MessageBoxModel& box) {
  // After a stop request nobody waits at the keyboard: the stop question
  // that "Terminate Server" asks goes ahead; any other question (a ban of
  // this machine, say) is one nobody answered.
  if (stopRequested_) return box.IsYesNo() ? (terminating_ ? IDYES : IDNO) : IDOK;
  return std::nullopt;
}

void TerminalFrontEnd::RequestStop() {
  stopRequested_ = true;
  stopPending_ = true;
  closedForStop_ = 0;
  DeliverStop();
}

bool TerminalFrontEnd::DeliverStop() {
  Window* active = system_.InputTarget();
  auto* dialog = dynamic_cast<Dialog*>(active);
  if (dialog && dialog->GetDlgItem(config_.terminateCommandId)) {
    stopPending_ = false;
    struct Terminating {
      bool& flag;
      explicit Terminating(bool& f) : flag(f) { flag = true; }
      ~Terminating() { flag = false; }
    } terminating(terminating_);
    dialog->SendMessage(Message::Command(config_.terminateCommandId));
    return true;
  }
  // A window over the console (the Ban dialog, a question of its own) is
  // closed as Escape would close it; the console's loop then waits again
  // and the stop reaches it. A window that stays open is not closed again.
  if (!active || active->Handle() == closedForStop_) return false;
  closedForStop_ = active->Handle();
  active->SendMessage(Message::Close());
  return true;
}

}  // namespace window
