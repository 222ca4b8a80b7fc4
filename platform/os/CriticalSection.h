// A re-entrant lock: the thread that holds it may enter again, and must
// leave as often as it entered. Meets the standard Lockable requirements
// (lock/unlock/try_lock), so std::scoped_lock and std::unique_lock work too.
// Not copyable or movable; it must outlive every thread that may enter it.
// A capability for clang's thread-safety analysis (ThreadAnnotations.h):
// members marked KORM_GUARDED_BY a section are checked to be used only
// while it is held.
//
// Built from a plain mutex and a condition variable (owner and depth kept
// under the mutex) rather than a timed recursive mutex: the bounded wait of
// TryEnterFor then needs only waits every thread checker understands.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/os/ThreadAnnotations.h"

namespace platform {

class KORM_CAPABILITY("mutex") CriticalSection {
 public:
  CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter() KORM_ACQUIRE();
  void Leave() KORM_RELEASE();
  // Enters only when that needs no waiting; true when entered.
  bool TryEnter() KORM_TRY_ACQUIRE(true);
  // Enters, waiting at most `timeout`; true when entered.
  bool TryEnterFor(std::chrono::milliseconds timeout) KORM_TRY_ACQUIRE(true);

  void lock() KORM_ACQUIRE() { Enter(); }
  void unlock() KORM_RELEASE() { Leave(); }
  bool try_lock() KORM_TRY_ACQUIRE(true) { return TryEnter(); }

  // Holds the section for the guard's scope.
  class KORM_SCOPED_CAPABILITY Guard {
   public:
    explicit Guard(CriticalSection& section) KORM_ACQUIRE(section) : section_(section) { section_.Enter(); }
    ~Guard() KORM_RELEASE() { section_.Leave(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    CriticalSection& section_;
  };

 private:
  // With mutex_ held: takes the section when it is free or already ours.
  bool TakeLocked(std::thread::id self);

  std::mutex mutex_;
  std::condition_variable freed_;
  std::thread::id owner_;  // guarded by mutex_
  int depth_ = 0;          // guarded by mutex_
};

}  // namespace platform
