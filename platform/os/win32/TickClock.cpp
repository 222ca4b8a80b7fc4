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

// The performance counter: GetTickCount64 moves in steps of the system
// tick (about 16 ms), too coarse for millisecond durations.
uint64_t CounterMillis() {
  static const LONGLONG perSecond = [] {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
  }();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<uint64_t>(now.QuadPart / perSecond * 1000 + now.QuadPart % perSecond * 1000 / perSecond);
}

// Taken while the program's static data is initialised, before main.
const uint64_t processStartMs = CounterMillis();

}  // namespace

uint32_t SystemTickClock::NowMs() { return static_cast<uint32_t>(timeGetTime()); }

uint64_t ProcessMillis() { return CounterMillis() - processStartMs; }

}  // namespace platform
