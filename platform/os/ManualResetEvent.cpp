/*
 * A set flag under a mutex with a condition variable. Set wakes every waiter and the flag stays
 * set until Reset, so any Wait after Set returns at once.
 */
#include "platform/os/ManualResetEvent.h"

namespace platform {

void ManualResetEvent::Set() {
  std::lock_guard lock(mutex_);
  set_ = true;
  signalled_.notify_all();
}

void ManualResetEvent::Reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool ManualResetEvent::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool ManualResetEvent::Wait(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // A zero or negative timeout only polls; kWaitForever or longer waits without bound.
  if (timeout <= std::chrono::milliseconds::zero()) return set_;
  if (timeout >= kWaitForever) {
    signalled_.wait(lock, [this] { return set_; });
    return true;
  }
  return signalled_.wait_for(lock, timeout, [this] { return set_; });
}

}  // namespace platform
