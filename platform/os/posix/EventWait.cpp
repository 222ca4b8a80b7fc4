/*
 * Waits on the wake pipe, the stop-signal pipe and an input descriptor together, and reports which
 * fired. A wake is only drained, and a stop carries its signal number.
 */
#include "platform/os/EventWait.h"

#include <vector>

#include "platform/os/StopSignals.h"
#include "platform/os/WakePipe.h"

namespace platform {

WaitOutcome WaitForEvents(WakePipe& wake, StopSignals* stop, int inputFd, std::chrono::milliseconds timeout) {
  std::vector<int> fds{wake.ReadFd()};
  const int stopFd = stop != nullptr ? stop->ReadFd() : -1;
  if (stopFd >= 0) fds.push_back(stopFd);
  if (inputFd >= 0) fds.push_back(inputFd);
  WaitOutcome outcome;
  for (int fd : WaitReadable(fds, timeout)) {
    if (fd == wake.ReadFd()) {
      wake.Drain();
    } else if (fd == stopFd) {
      outcome.signal = stop->TakeSignal();
      // A stop pipe whose signal was already taken reads 0, and that is no stop.
      outcome.stop = outcome.signal != 0;
    } else if (fd == inputFd) {
      outcome.input = true;
    }
  }
  return outcome;
}

}  // namespace platform
