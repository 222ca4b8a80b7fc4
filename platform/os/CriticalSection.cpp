/*
 * Implements the re-entrant section with one mutex that guards owner_ and depth_, and a condition
 * variable that wakes a waiter when the depth drops back to zero. Every way in goes through
 * TakeLocked under the mutex.
 */
#include "platform/os/CriticalSection.h"

namespace platform {

// A free section (depth 0) becomes ours at depth 1, and one we already own gains a level. Another
// thread's section gives false, and the caller then waits or gives up.
bool CriticalSection::TakeLocked(std::thread::id self) {
  if (depth_ == 0) {
    owner_ = self;
    depth_ = 1;
    return true;
  }
  if (owner_ == self) {
    ++depth_;
    return true;
  }
  return false;
}

void CriticalSection::Enter() KORM_NO_THREAD_SAFETY_ANALYSIS {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock lock(mutex_);
  // The predicate form checks again after every wake-up, so a spurious wake or a lost race keeps
  // the thread waiting.
  freed_.wait(lock, [&] { return TakeLocked(self); });
}

void CriticalSection::Leave() KORM_NO_THREAD_SAFETY_ANALYSIS {
  bool freed = false;
  {
    std::lock_guard lock(mutex_);
    // A Leave with depth 0 changes nothing. The wake is sent after the mutex is released, and one
    // waiter is enough because only one thread can take the section.
    if (depth_ > 0 && --depth_ == 0) {
      owner_ = std::thread::id();
      freed = true;
    }
  }
  if (freed) freed_.notify_one();
}

bool CriticalSection::TryEnter() KORM_NO_THREAD_SAFETY_ANALYSIS {
  std::lock_guard lock(mutex_);
  return TakeLocked(std::this_thread::get_id());
}

bool CriticalSection::TryEnterFor(std::chrono::milliseconds timeout) KORM_NO_THREAD_SAFETY_ANALYSIS {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock lock(mutex_);
  return freed_.wait_for(lock, timeout, [&] { return TakeLocked(self); });
}

}  // namespace platform
