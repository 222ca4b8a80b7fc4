#include "platform/os/EventWait.h"

#include <windows.h>

#include "platform/os/StopSignals.h"
#include "platform/os/WakePipe.h"
#include "platform/os/win32/InputPump.h"

namespace platform {

WaitOutcome WaitForEvents(WakePipe& wake, StopSignals* stop, int inputFd, std::chrono::milliseconds timeout) {
  HANDLE handles[3];
  DWORD count = 0;
  handles[count++] = wake.Event();
  const HANDLE stopEvent = stop != nullptr ? stop->Event() : nullptr;
  if (stopEvent != nullptr) handles[count++] = stopEvent;
  InputPump* pump = inputFd >= 0 ? InputPump::For(inputFd) : nullptr;
  if (pump != nullptr) handles[count++] = pump->Ready();

  DWORD ms = INFINITE;
  if (timeout.count() >= 0) ms = timeout.count() >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(timeout.count());
  WaitOutcome outcome;
  const DWORD result = WaitForMultipleObjects(count, handles, FALSE, ms);
  if (result == WAIT_TIMEOUT) return outcome;
  if (result == WAIT_FAILED) {
    // A handle went bad (the input's reader or the stop event): returning
    // at once would turn the loop into a spin. Wait for the wake-up alone,
    // which the loop's own messages need, and give up the others.
    if (WaitForSingleObject(wake.Event(), ms) == WAIT_FAILED) ::Sleep(ms == INFINITE ? 100 : (ms < 100 ? ms : 100));
    wake.Drain();
    return outcome;
  }
  // Several may be ready at once; look at each, as poll() would report them.
  wake.Drain();
  if (stopEvent != nullptr && WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0) {
    outcome.signal = stop->TakeSignal();
    outcome.stop = outcome.signal != 0;
  }
  if (pump != nullptr && WaitForSingleObject(pump->Ready(), 0) == WAIT_OBJECT_0) outcome.input = true;
  return outcome;
}

}  // namespace platform
