#include "platform/os/TickClock.h"

#include <time.h>

namespace platform {

namespace {

uint64_t MonotonicMillis() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

// Taken while the program's static data is initialised, before main.
const uint64_t processStartMs = MonotonicMillis();

}  // namespace

uint32_t SystemTickClock::NowMs() { return static_cast<uint32_t>(MonotonicMillis()); }

uint64_t ProcessMillis() { return MonotonicMillis() - processStartMs; }

}  // namespace platform
