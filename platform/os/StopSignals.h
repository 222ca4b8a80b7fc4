// Turns the process's stop requests (SIGINT, SIGTERM) into a flag and a
// readable descriptor, so a poll()-based loop can react to them on its own
// thread (nothing but async-signal-safe work runs in the signal handler).
//
// At most one StopSignals may be installed in a process at a time (the
// handler needs one process-wide slot). The destructor restores the
// handlers that were there before. Install/destruction on one thread;
// Pending and ReadFd from the loop's thread; the handler may run anywhere.
#pragma once

#include <memory>
#include <string>

#include "platform/os/WakePipe.h"

namespace platform {

class StopSignals {
 public:
  StopSignals() = default;
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Installs the handlers. False (with `error` filled if given) when another
  // StopSignals is installed or the system refuses.
  bool Install(std::string* error = nullptr);
  bool IsInstalled() const { return installed_; }

  // Readable once a stop signal has arrived; poll it with the loop's other
  // descriptors. -1 when not installed.
  int ReadFd() const;

  // Consumes the wake-ups that have arrived. Returns the number of the last
  // signal received since the previous call (SIGINT or SIGTERM), or 0.
  int TakeSignal();

 private:
  bool installed_ = false;
  std::unique_ptr<WakePipe> pipe_;  // its write end is what the handler uses
};

}  // namespace platform
