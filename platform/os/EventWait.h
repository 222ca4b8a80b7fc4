// The front ends' one blocking wait: for the wake pipe (a message was posted
// from another thread), a stop signal, or operator input, whichever comes
// first, or the time-out. Called on the window thread only.
#pragma once

#include <chrono>

namespace platform {

class StopSignals;
class WakePipe;

struct WaitOutcome {
  bool stop = false;   // a stop signal was taken
  int signal = 0;      // its number (SIGINT, SIGTERM, SIGHUP) when taken
  bool input = false;  // the input descriptor has data (or its end)
};

// Waits up to `timeout` for `wake`, `stop` (may be null) and `inputFd`
// (ignored when below 0). The wake pipe is drained here; a stop signal is
// taken here and reported once.
WaitOutcome WaitForEvents(WakePipe& wake, StopSignals* stop, int inputFd, std::chrono::milliseconds timeout);

}  // namespace platform
