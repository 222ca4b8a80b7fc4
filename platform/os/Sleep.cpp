/*
 * Records each requested sleep under a lock instead of sleeping; Calls returns a copy.
 */
#include "platform/os/Sleep.h"

namespace platform {

void FakeSleeper::SleepMs(uint32_t ms) {
  std::lock_guard lock(mutex_);
  calls_.push_back(ms);
}

std::vector<uint32_t> FakeSleeper::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

}  // namespace platform
