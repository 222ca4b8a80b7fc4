// Millisecond counters.
//
// TickClock is the 32-bit wrapping millisecond clock used to pace work: it
// counts up from an arbitrary origin and wraps to 0 after about 49.7 days,
// so callers compare readings with unsigned 32-bit arithmetic. Inject a
// TickClock wherever pacing is tested; SystemTickClock reads the monotonic
// system clock, FakeTickClock is set and advanced by a test.
//
// ProcessMillis is the process clock: milliseconds since the program started.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

class TickClock {
 public:
  virtual ~TickClock() = default;
  virtual uint32_t NowMs() = 0;
};

// Monotonic system time in milliseconds, truncated to 32 bits. Stateless;
// safe from any thread.
class SystemTickClock final : public TickClock {
 public:
  uint32_t NowMs() override;
};

// A clock that moves only when told to. Safe from any thread, so a test can
// advance it while a worker reads it.
class FakeTickClock final : public TickClock {
 public:
  explicit FakeTickClock(uint32_t start = 0) : now_(start) {}
  uint32_t NowMs() override { return now_.load(); }
  void Set(uint32_t ms) { now_.store(ms); }
  // Moves the clock on, wrapping past 0xFFFFFFFF as the real clock does.
  void Advance(uint32_t ms) { now_.fetch_add(ms); }

 private:
  std::atomic<uint32_t> now_;
};

// Milliseconds since the process started (a monotonic clock, not wall time).
uint64_t ProcessMillis();

}  // namespace platform
