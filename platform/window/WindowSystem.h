// The window thread's machinery: the posted-message queue, window timers,
// the stack of modal loops, the top-level windows in z-order, the front end
// and the wait cursor.
//
// One WindowSystem per window thread, owned by the application and outliving
// every window made with it. Everything here is for the window thread only,
// except PostMessage and PostQuitMessage, which any thread may call. Time
// comes from an injectable millisecond clock (platform::TickClock, e.g.
// FakeTickClock in tests), so timers are tested without real waiting.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/os/TickClock.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/Message.h"

namespace window {

class Window;

class WindowSystem {
 public:
  // Not owned; without a clock the system's tick clock is used.
  explicit WindowSystem(platform::TickClock* clock = nullptr);
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // Not owned; null waits on an internal condition instead (posted messages
  // and timers still work, input does not exist).
  void SetFrontEnd(FrontEnd* frontEnd);
  FrontEnd* GetFrontEnd() const { return frontEnd_; }

  // The clock's reading, widened so that its 32-bit wrap does not show.
  int64_t NowMs();

  // --- posting (any thread) ---
  // Queues `msg` for the window with `target`; wakes the loop. Messages to a
  // window that no longer exists are dropped when their turn comes.
  void PostMessage(WindowHandle target, Message msg);
  // Ends the outermost modal loop (nested loops end first) with `exitCode`.
  void PostQuitMessage(int exitCode);
  bool QuitPending() const;
  int QuitCode() const;

  // --- timers (window thread) ---
  // Starts or restarts timer `id` of `window`: it fires every `periodMs`
  // (at least 1) counted from now. A timer fires at most once per loop pass
  // and does not catch up on missed periods.
  void SetTimer(Window& window, int id, int periodMs);
  bool KillTimer(Window& window, int id);
  void KillTimers(Window& window);
  // Milliseconds until the next timer is due (0 if one is due), nullopt if none.
  std::optional<int64_t> MsUntilNextTimer();

  // --- loops (window thread) ---
  // What a pending quit does to a loop.
  enum class QuitPolicy {
    kEnds,   // the loop ends with the quit code
    kWaits,  // the loop goes on until its window ends; the quit stays
             // pending for the loops outside it (message boxes: an error
             // box must be read before the program closes)
  };
  // Runs a modal loop for `window` until EndModal(window, ...) or, with
  // QuitPolicy::kEnds, a quit. Returns the EndModal result, or the quit
  // code when a quit ended it. While it runs, posted messages and timers of
  // every window are served.
  int RunModal(Window& window, QuitPolicy quitPolicy = QuitPolicy::kEnds);
  // Ends the innermost loop running `window` (or makes the next RunModal for
  // it return at once, if none runs yet).
  void EndModal(Window& window, int result);
  int ModalDepth() const { return static_cast<int>(modal_.size()); }
  // The window of the innermost modal loop, or null.
  Window* ActiveModalWindow() const;
  // The window operator input goes to: the active modal window, or the
  // topmost visible window when no loop runs; null when there is none.
  Window* InputTarget() const;

  // One pass without waiting: dispatch the posted messages queued now, then
  // fire the due timers. Returns whether anything was dispatched.
  bool DispatchPending();

  // Offers operator input (KeyDown, MouseDown, MouseDoubleClick) to the
  // PreTranslateMessage of the InputTarget. True when it was consumed; otherwise
  // the front end applies its own handling (focus, editing, lists).
  bool DispatchInput(const Message& input);

  // --- windows (window thread) ---
  Window* Find(WindowHandle handle) const;
  // Created windows, bottom first.
  const std::vector<Window*>& ZOrder() const { return zOrder_; }

  // --- drawing ---
  // Counts changes of the model; the loop draws when it moved.
  void Invalidate() { ++changes_; }
  uint64_t ChangeCount() const { return changes_; }

  // --- wait cursor ---
  int WaitCursorCount() const { return waitCursor_; }

 private:
  friend class Window;
  friend class WaitCursor;

  struct TimerKey {
    WindowHandle window;
    int id;
    friend auto operator<=>(const TimerKey&, const TimerKey&) = default;
  };
  struct Timer {
    int periodMs;
    int64_t dueMs;
    uint64_t order;  // ties fire in the order the timers were set
  };
  struct ModalFrame {
    WindowHandle window;
    bool ended = false;
    int result = 0;
    QuitPolicy quitPolicy = QuitPolicy::kEnds;
  };

  WindowHandle Register(Window& window);  // at Create: top of the z-order
  void Unregister(Window& window);        // at Destroy or destruction
  void DispatchMessage(Message& msg);
  bool FireDueTimers();
  bool FrameDone(size_t depth) const;
  // Whether a pending quit ends the innermost loop.
  bool QuitEndsInnermost() const;
  void WaitForWork(int timeoutMs);

  platform::SystemTickClock systemClock_;
  platform::TickClock* clock_;
  uint32_t lastTick_ = 0;
  int64_t now_ = 0;
  FrontEnd* frontEnd_ = nullptr;

  mutable std::mutex queueLock_;  // guards queue_, quit state, woken_, frontEnd_ for Wake
  std::condition_variable queueCv_;
  std::deque<Message> queue_;
  bool quitPending_ = false;
  int quitCode_ = 0;
  bool woken_ = false;

  std::map<TimerKey, Timer> timers_;
  uint64_t timerOrder_ = 0;
  std::vector<ModalFrame> modal_;
  std::vector<std::pair<WindowHandle, int>> earlyEnds_;  // EndModal before RunModal
  std::map<WindowHandle, Window*> windows_;
  std::vector<Window*> zOrder_;
  WindowHandle nextHandle_ = 1;
  uint64_t changes_ = 1;
  int waitCursor_ = 0;
};

// Shows the wait cursor for its lifetime (nests).
class WaitCursor {
 public:
  explicit WaitCursor(WindowSystem& system) : system_(system) {
    ++system_.waitCursor_;
    Changed();
  }
  ~WaitCursor() {
    --system_.waitCursor_;
    Changed();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  void Changed() {
    system_.Invalidate();
    if (FrontEnd* fe = system_.GetFrontEnd()) fe->OnWaitCursorChanged(system_.waitCursor_);
  }

  WindowSystem& system_;
};

}  // namespace window
