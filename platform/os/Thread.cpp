#include "platform/os/Thread.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/os/ManualResetEvent.h"
#include "platform/os/Process.h"

namespace platform {

// Shared by the owner and the running function, so an abandoned thread
// still finds it alive when it finishes.
struct Thread::State {
  std::mutex mutex;
  std::condition_variable endedChanged;
  bool ended = false;  // guarded by mutex
  std::thread thread;  // touched by the owner only
};

Thread::~Thread() {
  if (state_ != nullptr && state_->thread.joinable()) state_->thread.join();
}

bool Thread::Start(Function fn, std::string* error) {
  if (state_ != nullptr) {
    if (!HasEnded()) {
      if (error != nullptr) *error = "a thread is already running";
      return false;
    }
    state_->thread.join();
    state_.reset();
  }
  auto state = std::make_shared<State>();
  try {
    state->thread = std::thread([state, fn = std::move(fn)] {
      PrepareThread();
      fn();
      std::lock_guard lock(state->mutex);
      state->ended = true;
      state->endedChanged.notify_all();
    });
  } catch (const std::system_error& e) {
    if (error != nullptr) *error = e.what();
    return false;
  }
  state_ = std::move(state);
  return true;
}

bool Thread::HasEnded() const {
  if (state_ == nullptr) return true;
  std::lock_guard lock(state_->mutex);
  return state_->ended;
}

bool Thread::Join(std::chrono::milliseconds timeout) {
  if (state_ == nullptr) return true;
  {
    std::unique_lock lock(state_->mutex);
    auto ended = [&] { return state_->ended; };
    if (timeout >= kWaitForever) {
      state_->endedChanged.wait(lock, ended);
    } else if (!state_->endedChanged.wait_for(lock, timeout, ended)) {
      return false;
    }
  }
  // The function has returned; what is left of the thread ends promptly.
  state_->thread.join();
  state_.reset();
  return true;
}

void Thread::Abandon() {
  if (state_ == nullptr) return;
  state_->thread.detach();
  state_.reset();
}

}  // namespace platform
