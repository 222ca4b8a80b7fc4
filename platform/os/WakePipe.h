// Wakes a waiting loop from another thread (or a signal handler).
//
// On POSIX a non-blocking pipe owned by this object (RAII): Wake() makes
// ReadFd() readable for a poll()-based loop. On Windows a manual-reset event
// (Event(), a HANDLE) that the loop waits on. Any number of wakes before the
// loop drains collapse into one. Wake is async-signal-safe and may be called
// from any thread while the object lives. Drain and the waits belong to the
// one thread that runs the loop.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

class WakePipe {
 public:
  WakePipe();  // opens the pipe; see IsOpen/Error
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  const std::string& Error() const { return error_; }

#ifdef _WIN32
  bool IsOpen() const { return event_ != nullptr; }
  // The event to wait on; signalled while a wake is pending.
  void* Event() const { return event_; }
#else
  bool IsOpen() const { return readFd_ >= 0; }
  // The descriptor to poll for reading.
  int ReadFd() const { return readFd_; }
#endif

  void Wake();

  // Empties the pipe; true when at least one wake was pending.
  bool Drain();

  // Waits until a wake is pending or `timeout` has passed (a negative
  // timeout waits without limit). True when woken. Does not drain.
  bool Wait(std::chrono::milliseconds timeout) const;

 private:
#ifdef _WIN32
  void* event_ = nullptr;
#else
  int readFd_ = -1;
  int writeFd_ = -1;
#endif
  std::string error_;
};

#ifndef _WIN32

// Waits until at least one of `fds` is readable (or has hung up) or
// `timeout` has passed; a negative timeout waits without limit. Returns the
// readable descriptors, in the order given; empty after the timeout or an
// interrupting signal, so callers simply loop.
std::vector<int> WaitReadable(const std::vector<int>& fds, std::chrono::milliseconds timeout);
#endif

}  // namespace platform
