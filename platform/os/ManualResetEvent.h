// A manual-reset event: once Set it stays signalled, waking every waiter,
// until Reset. Any thread may call any member. The object must outlive all
// waiters; a thread that may be abandoned holds it through a shared_ptr.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

// Any timeout this long or longer means "no time limit" (a deadline that far
// ahead would overflow the clock's arithmetic).
inline constexpr std::chrono::milliseconds kWaitForever = std::chrono::hours(24 * 365 * 100);

class ManualResetEvent {
 public:
  explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}
  ManualResetEvent(const ManualResetEvent&) = delete;
  ManualResetEvent& operator=(const ManualResetEvent&) = delete;

  void Set();
  void Reset();

  // Polls without waiting.
  bool IsSet() const;

  // Waits until the event is signalled or `timeout` has passed; true when
  // signalled. A Set from another thread ends the wait at once. A zero or
  // negative timeout only polls; kWaitForever (or more) waits without limit.
  bool Wait(std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable signalled_;
  bool set_;  // guarded by mutex_
};

}  // namespace platform
