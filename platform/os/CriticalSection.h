// A re-entrant lock: the thread that holds it may enter again, and must
// leave as often as it entered. Meets the standard Lockable requirements
// (lock/unlock/try_lock), so std::scoped_lock and std::unique_lock work too.
// Not copyable or movable; it must outlive every thread that may enter it.
//
// Built from a plain mutex and a condition variable (owner and depth kept
// under the mutex) rather than a timed recursive mutex: the bounded wait of
// TryEnterFor then needs only waits every thread checker understands.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

class CriticalSection {
 public:
  CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter();
  void Leave();
  // Enters only when that needs no waiting; true when entered.
  bool TryEnter();
  // Enters, waiting at most `timeout`; true when entered.
  bool TryEnterFor(std::chrono::milliseconds timeout);

  void lock() { Enter(); }
  void unlock() { Leave(); }
  bool try_lock() { return TryEnter(); }

  // Holds the section for the guard's scope.
  class Guard {
   public:
    explicit Guard(CriticalSection& section) : section_(section) { section_.Enter(); }
    ~Guard() { section_.Leave(); }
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
