// Sleeping: the calling thread gives up the processor for a time (it never
// spins).
#pragma once

#include <cstdint>

namespace platform {

// Sleeps at least `ms` milliseconds (resumes after a signal interrupts it).
void SleepMs(uint32_t ms);

}  // namespace platform
