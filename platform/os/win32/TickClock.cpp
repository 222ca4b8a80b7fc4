#include "platform/os/TickClock.h"

#include <windows.h>
#include <mmsystem.h>

namespace platform {

namespace {

// Raises the multimedia clock's resolution to 1 ms for the life of the
// process, so readings and sleeps are not quantised to the default tick.
struct TimerResolution {
  TimerResolution() { timeBeginPeriod(1); }
  ~TimerResolution() { timeEndPeriod(1); }
};
const TimerResolution timerResolution;

// Taken while the program's static data is initialised, before main.
const ULONGLONG processStartMs = GetTickCount64();

}  // namespace

uint32_t SystemTickClock::NowMs() { return static_cast<uint32_t>(timeGetTime()); }

uint64_t ProcessMillis() { return static_cast<uint64_t>(GetTickCount64() - processStartMs); }

}  // namespace platform
