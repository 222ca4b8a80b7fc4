#include "engine/UpdatePacer.h"

#include <chrono>

namespace engine {

uint32_t NextWait(uint32_t t0, uint32_t t1) {
  const uint32_t end = t0 + kUpdatePeriodMs;  // wraps on purpose
  // A pass shorter than the clock's tick reads t1 == t0. It is the shortest
  // pass there is, not a clock fault: it waits the whole period. (Taken as
  // "no wait", an idle server ran its passes back to back until the clock
  // ticked: dozens of frames in a burst each period, and the CPU busy.)
  if (end > t1 && t1 >= t0) return end - t1;
  return 0;
}

uint32_t NextPeriodStart(uint32_t t1, uint32_t wait, uint32_t t2) {
  if (wait != 0 && t2 - t1 > wait) return t1 + wait;
  return t2;
}

void WaitOnStopEvent(platform::ManualResetEvent& stop, uint32_t ms) { (void)stop.Wait(std::chrono::milliseconds(ms)); }

void RunUpdateLoop(platform::TickClock& clock, platform::ManualResetEvent& stop, const std::function<void()>& step,
                   const PacingWait& wait) {
  uint32_t t0 = clock.NowMs();
  while (!stop.IsSet()) {
    step();
    const uint32_t t1 = clock.NowMs();
    const uint32_t pause = NextWait(t0, t1);
    if (pause != 0) wait(stop, pause);
    const uint32_t t2 = clock.NowMs();
    t0 = NextPeriodStart(t1, pause, t2);
  }
}

}  // namespace engine
