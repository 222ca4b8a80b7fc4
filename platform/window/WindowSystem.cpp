/*
 * Runs the window thread's message loops. It keeps a locked queue of posted messages, a timer
 * table keyed by window handle and id, a handle-to-window map with a z-order list, and a stack of
 * modal frames. RunModal pushes a frame and repeats: dispatch a batch of queued messages and then
 * any due timers, draw if changes_ moved, and sleep until the next timer or a wake-up. A frame
 * ends through EndModal or, if its policy is kEnds, through a pending quit. Unregister sweeps a
 * window's timers, queued messages and early ends, so none of them reach a later window.
 */
#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <chrono>

#include "platform/window/Window.h"

namespace window {

// A null clock falls back to the system's own clock member.
WindowSystem::WindowSystem(platform::TickClock* clock) : clock_(clock ? clock : &systemClock_) {
  lastTick_ = clock_->NowMs();
}

WindowSystem::~WindowSystem() = default;

int64_t WindowSystem::NowMs() {
  const uint32_t tick = clock_->NowMs();
  // The 32-bit difference is taken unsigned and accumulated into 64 bits. For example, lastTick
  // 0xFFFFFFF0 and tick 0x10 add 0x20, which is 32 ms.
  now_ += static_cast<uint32_t>(tick - lastTick_);  // unsigned difference survives the wrap
  lastTick_ = tick;
  return now_;
}

void WindowSystem::SetFrontEnd(FrontEnd* frontEnd) {
  std::lock_guard lock(queueLock_);
  frontEnd_ = frontEnd;
}

void WindowSystem::PostMessage(WindowHandle target, Message msg) {
  msg.target = target;
  std::lock_guard lock(queueLock_);
  queue_.push_back(std::move(msg));
  woken_ = true;
  // The front end is woken for a loop waiting in its Wait; the condition variable covers a loop
  // waiting without a front end.
  if (frontEnd_) frontEnd_->Wake();
  queueCv_.notify_one();
}

void WindowSystem::PostQuitMessage(int exitCode) {
  std::lock_guard lock(queueLock_);
  quitPending_ = true;
  quitCode_ = exitCode;
  woken_ = true;
  if (frontEnd_) frontEnd_->Wake();
  queueCv_.notify_one();
}

bool WindowSystem::QuitPending() const {
  std::lock_guard lock(queueLock_);
  return quitPending_;
}

int WindowSystem::QuitCode() const {
  std::lock_guard lock(queueLock_);
  return quitCode_;
}

void WindowSystem::SetTimer(Window& window, int id, int periodMs) {
  if (!window.IsCreated()) return;
  // Periods of zero or less become 1 ms. Setting an existing id replaces its entry and gives it a
  // new order number.
  const int period = std::max(periodMs, 1);
  timers_[TimerKey{window.Handle(), id}] = Timer{period, NowMs() + period, timerOrder_++};
}

bool WindowSystem::KillTimer(Window& window, int id) { return timers_.erase(TimerKey{window.Handle(), id}) > 0; }

void WindowSystem::KillTimers(Window& window) {
  const WindowHandle h = window.Handle();
  std::erase_if(timers_, [h](const auto& entry) { return entry.first.window == h; });
}

std::optional<int64_t> WindowSystem::MsUntilNextTimer() {
  if (timers_.empty()) return std::nullopt;
  int64_t due = INT64_MAX;
  for (const auto& [key, timer] : timers_) due = std::min(due, timer.dueMs);
  // An overdue timer yields 0, which makes RunModal skip waiting.
  return std::max<int64_t>(0, due - NowMs());
}

bool WindowSystem::FireDueTimers() {
  const int64_t now = NowMs();
  std::vector<std::pair<uint64_t, TimerKey>> due;  // (due time order, key)
  for (const auto& [key, timer] : timers_) {
    // The first element of each pair is unused; the sort looks up due time and order in timers_.
    if (timer.dueMs <= now) due.push_back({0, key});
  }
  if (due.empty()) return false;
  // Earliest due first; equal due times in the order the timers were set.
  std::sort(due.begin(), due.end(), [this](const auto& a, const auto& b) {
    const Timer& ta = timers_.at(a.second);
    const Timer& tb = timers_.at(b.second);
    return ta.dueMs != tb.dueMs ? ta.dueMs < tb.dueMs : ta.order < tb.order;
  });
  for (const auto& entry : due) {
    // A handler may have killed or reset this timer or destroyed its window.
    auto it = timers_.find(entry.second);
    // Skips a timer killed by an earlier handler in this pass, or re-armed to a later due time.
    if (it == timers_.end() || it->second.dueMs > now) continue;
    // The next due time counts from now, so a late timer fires once instead of catching up on
    // missed periods.
    it->second.dueMs = now + it->second.periodMs;
    Window* window = Find(entry.second.window);
    if (!window) continue;
    Message msg;
    msg.type = MessageType::kTimer;
    msg.target = entry.second.window;
    msg.id = entry.second.id;
    window->HandleMessage(msg);
  }
  return true;
}

void WindowSystem::DispatchMessage(Message& msg) {
  Window* window = Find(msg.target);
  if (window) window->HandleMessage(msg);
}

bool WindowSystem::DispatchPending() {
  std::deque<Message> batch;
  {
    std::lock_guard lock(queueLock_);
    batch.swap(queue_);
  }
  const bool any = !batch.empty();
  while (!batch.empty()) {
    Message msg = std::move(batch.front());
    batch.pop_front();
    DispatchMessage(msg);
    // The check runs after every message, because a handler may end the frame. The rest of the
    // batch goes back ahead of newly posted messages, so the order is kept.
    if (FrameDone(modal_.size())) {
      // The loop that asked is over: what is left waits for the next loop.
      std::lock_guard lock(queueLock_);
      queue_.insert(queue_.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
      return true;
    }
  }
  // Timers fire after the batch; the result is true if a message or a timer was handled.
  return FireDueTimers() || any;
}

bool WindowSystem::FrameDone(size_t depth) const {
  if (depth == 0) return false;
  if (modal_[depth - 1].ended) return true;
  // A kWaits frame never ends through a quit; only EndModal ends it.
  if (modal_[depth - 1].quitPolicy == QuitPolicy::kWaits) return false;
  std::lock_guard lock(queueLock_);
  return quitPending_;
}

bool WindowSystem::QuitEndsInnermost() const { return modal_.empty() || modal_.back().quitPolicy == QuitPolicy::kEnds; }

Window* WindowSystem::ActiveModalWindow() const {
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    if (Window* w = Find(it->window)) return w;
  }
  return nullptr;
}

void WindowSystem::EndModal(Window& window, int result) {
  const WindowHandle h = window.Handle();
  for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
    // The innermost unended frame for this window takes the result.
    if (it->window == h && !it->ended) {
      it->ended = true;
      it->result = result;
      return;
    }
  }
  // A result given before RunModal starts for this window is kept, and RunModal returns it without
  // looping.
  earlyEnds_.emplace_back(h, result);
}

void WindowSystem::WaitForWork(int timeoutMs) {
  // A quit that the innermost loop does not obey must not make it spin.
  const bool quitWakes = QuitEndsInnermost();
  {
    std::lock_guard lock(queueLock_);
    // Returns at once if work is already there; a pending quit counts only when the innermost loop
    // obeys quits.
    if (!queue_.empty() || (quitPending_ && quitWakes)) return;
  }
  if (frontEnd_) {
    frontEnd_->Wait(timeoutMs);
    return;
  }
  std::unique_lock lock(queueLock_);
  auto ready = [this, quitWakes] { return woken_ || !queue_.empty() || (quitPending_ && quitWakes); };
  if (timeoutMs < 0) {
    queueCv_.wait(lock, ready);
  } else {
    queueCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
  }
  // Cleared here so a wake-up is consumed by only one wait.
  woken_ = false;
}

int WindowSystem::RunModal(Window& window, QuitPolicy quitPolicy) {
  const WindowHandle h = window.Handle();
  for (auto it = earlyEnds_.begin(); it != earlyEnds_.end(); ++it) {
    if (it->first == h) {
      const int result = it->second;
      earlyEnds_.erase(it);
      return result;
    }
  }
  modal_.push_back(ModalFrame{h, false, 0, quitPolicy});
  const size_t depth = modal_.size();
  uint64_t drawn = 0;
  while (!FrameDone(depth)) {
    DispatchPending();
    if (FrameDone(depth)) break;
    // Drawing happens only when changes_ has moved since this loop last drew.
    if (frontEnd_ && changes_ != drawn) {
      drawn = changes_;
      frontEnd_->Draw(*this);
    }
    const std::optional<int64_t> next = MsUntilNextTimer();
    const int timeout = next ? static_cast<int>(std::min<int64_t>(*next, INT32_MAX)) : -1;
    // A timeout of 0 means a timer is due, so the loop goes straight back to dispatching; -1 waits
    // with no limit.
    if (timeout != 0) WaitForWork(timeout);
  }
  ModalFrame frame = modal_.back();
  modal_.pop_back();
  if (frame.ended) return frame.result;
  std::lock_guard lock(queueLock_);
  const int code = quitCode_;
  // A nested frame ended by the quit leaves it pending, so each enclosing kEnds frame ends too,
  // until the outermost loop clears it.
  if (modal_.empty()) quitPending_ = false;  // the outermost loop takes the quit
  return code;
}

Window* WindowSystem::InputTarget() const {
  if (Window* w = ActiveModalWindow()) return w;
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    // With no modal window, the topmost visible window takes input; the window registered last
    // sits on top.
    if ((*it)->IsVisible()) return *it;
  }
  return nullptr;
}

bool WindowSystem::DispatchInput(const Message& input) {
  Window* target = InputTarget();
  if (!target) return false;
  Message msg = input;
  msg.target = target->Handle();
  return target->PreTranslateMessage(msg);
}

Window* WindowSystem::Find(WindowHandle handle) const {
  auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : it->second;
}

WindowHandle WindowSystem::Register(Window& window) {
  // Handles only increase, so a stale handle never finds a newer window.
  const WindowHandle h = nextHandle_++;
  windows_[h] = &window;
  zOrder_.push_back(&window);
  Invalidate();
  return h;
}

void WindowSystem::Unregister(Window& window) {
  const WindowHandle h = window.Handle();
  KillTimers(window);
  windows_.erase(h);
  std::erase(zOrder_, &window);
  std::erase_if(earlyEnds_, [h](const auto& e) { return e.first == h; });
  {
    std::lock_guard lock(queueLock_);
    std::erase_if(queue_, [h](const Message& m) { return m.target == h; });
  }
  Invalidate();
}

}  // namespace window
