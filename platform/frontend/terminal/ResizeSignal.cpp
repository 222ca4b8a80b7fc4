/*
 * Installs one process-wide SIGWINCH handler that marks a resize pending in atomics and wakes the
 * pipe that is registered. The first constructor to claim the installed flag owns the handler, and
 * later objects stay inert. The destructor restores the earlier handler.
 */
#include "platform/frontend/terminal/ResizeSignal.h"

#include <signal.h>

#include <atomic>

#include "platform/os/WakePipe.h"

namespace terminal {
namespace {

std::atomic<bool> installed{false};
std::atomic<bool> pending{false};
std::atomic<platform::WakePipe*> target{nullptr};
struct sigaction previous {};

// The signal handler touches these atomics, which is only allowed when they are lock-free;
// otherwise the build fails.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<platform::WakePipe*>::is_always_lock_free);

extern "C" void OnResize(int) {
  pending.store(true);
  if (platform::WakePipe* pipe = target.load()) pipe->Wake();
}

}  // namespace

ResizeSignal::ResizeSignal() {
  bool expected = false;
  // Only the first object claims the slot; any other keeps installed_ false.
  if (!installed.compare_exchange_strong(expected, true)) return;
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes system calls interrupted by a resize restart instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGWINCH, &action, &previous) != 0) {
    // Releases the claim so a later object may try again.
    installed.store(false);
    return;
  }
  // Clears any pending mark left from before this installation.
  pending.store(false);
  installed_ = true;
}

ResizeSignal::~ResizeSignal() {
  if (!installed_) return;
  sigaction(SIGWINCH, &previous, nullptr);
  target.store(nullptr);
  installed.store(false);
}

void ResizeSignal::WakeOnResize(platform::WakePipe* pipe) {
  if (!installed_) return;
  target.store(pipe);
  // A resize before the registration still reaches the new pipe.
  if (pipe != nullptr && pending.load()) pipe->Wake();
}

// exchange reads and clears in one step, so several signals before one Take give a single true.
bool ResizeSignal::Take() { return installed_ && pending.exchange(false); }

}  // namespace terminal
