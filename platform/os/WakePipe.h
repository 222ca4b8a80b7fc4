// Wakes a poll()-based loop from another thread (or a signal handler).
//
// A non-blocking pipe owned by this object (RAII). Wake() makes ReadFd()
// readable; any number of wakes before the loop drains collapse into one.
// Wake is async-signal-safe and may be called from any thread while the
// object lives. Drain and the waits belong to the one thread that runs the
// loop.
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

  bool IsOpen() const { return readFd_ >= 0; }
  const std::string& Error() const { return error_; }

  // The descriptor to poll for reading.
  int ReadFd() const { return readFd_; }

  void Wake();

  // Empties the pipe; true when at least one wake was pending.
  bool Drain();

  // Waits until a wake is pending or `timeout` has passed (a negative
  // timeout waits without limit). True when woken. Does not drain.
  bool Wait(std::chrono::milliseconds timeout) const;

 private:
  int readFd_ = -1;
  int writeFd_ = -1;
  std::string error_;
};

// Waits until at least one of `fds` is readable (or has hung up) or
// `timeout` has passed; a negative timeout waits without limit. Returns the
// readable descriptors, in the order given; empty after the timeout or an
// interrupting signal, so callers simply loop.
std::vector<int> WaitReadable(const std::vector<int>& fds, std::chrono::milliseconds timeout);

}  // namespace platform
