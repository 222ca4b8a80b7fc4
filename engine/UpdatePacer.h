// The pace of the game update: one pass every 120 ms, measured on the 32-bit
// wrapping millisecond clock, with the pause spent waiting on the stop event
// so a stop takes effect at once.
//
// NextWait and NextPeriodStart are the pacing rules as pure functions of the
// clock readings; RunUpdateLoop is the thread's loop over an injected clock,
// stop event, step and wait, so it runs in tests on a FakeTickClock without
// sleeping. The loop runs on the update thread; the step takes whatever lock
// it needs itself, and the wait happens outside it.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/os/ManualResetEvent.h"
#include "platform/os/TickClock.h"

namespace engine {

inline constexpr uint32_t kUpdatePeriodMs = 120;

// Milliseconds to wait after a pass that started at t0 and ended at t1: the
// rest of the period when t0 + 120 > t1 >= t0 (unsigned, t0 + 120 wrapping),
// else 0. A pass of 120 ms or more, a clock that went back or wrapped give
// 0; a pass within one tick of the clock (t1 == t0) waits the whole period.
uint32_t NextWait(uint32_t t0, uint32_t t1);

// The start of the next period, read as t2 after a wait of `wait` that began
// at t1. When the wait overran (t2 - t1 > wait, unsigned) the next period is
// measured from the planned wake-up t1 + wait, which takes the overrun out
// of the next wait; otherwise it starts at t2.
uint32_t NextPeriodStart(uint32_t t1, uint32_t wait, uint32_t t2);

// Waits on `stop` for at most `ms` milliseconds; a Set ends it early.
using PacingWait = std::function<void(platform::ManualResetEvent& stop, uint32_t ms)>;

// The real wait: ManualResetEvent::Wait.
void WaitOnStopEvent(platform::ManualResetEvent& stop, uint32_t ms);

// Runs `step` once per period until `stop` is seen set before a pass. The
// event is polled without waiting before every pass, so a stop signalled
// during a pass or a wait ends the loop without a further step.
void RunUpdateLoop(platform::TickClock& clock, platform::ManualResetEvent& stop, const std::function<void()>& step,
                   const PacingWait& wait = WaitOnStopEvent);

}  // namespace engine
