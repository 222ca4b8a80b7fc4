// Turns the process's stop requests into a number and a wake-up the loop
// waits on, so the loop reacts to them on its own thread. On POSIX these are
// SIGINT, SIGTERM, SIGHUP and SIGQUIT, and the wake-up is a readable descriptor
// (nothing but async-signal-safe work runs in the signal handler); while
// installed, SIGPIPE is ignored, so a write to a pipe whose reader is gone
// fails with EPIPE instead of ending the process. On Windows they are
// the console's control events (Ctrl+C, Ctrl+Break, closing the console,
// log-off, shut-down), reported as SIGINT (Ctrl+C) or SIGTERM (the others),
// and the wake-up is an event; the system runs the control handler on a
// thread of its own.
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

#ifdef _WIN32
  // Signalled once a stop request has arrived; null when not installed.
  void* Event() const;
#else
  // Readable once a stop signal has arrived; poll it with the loop's other
  // descriptors. -1 when not installed.
  int ReadFd() const;
#endif

  // Consumes the wake-ups that have arrived. Returns the number of the last
  // signal received since the previous call (SIGINT, SIGTERM, SIGHUP or SIGQUIT),
  // or 0.
  int TakeSignal();

 private:
  bool installed_ = false;
  std::unique_ptr<WakePipe> pipe_;  // its write end is what the handler uses
};

// A stop request from inside the process (the service manager's stop on
// Windows), taken like a signal `number`: it wakes the installed
// StopSignals, or, while none is installed, waits for the next one to be
// installed, so a stop that comes during the start is not lost. Any thread.
void RequestStop(int number);

}  // namespace platform
