/*
 * FakeWallClock's local time: a value set with SetLocal wins, otherwise the set seconds are
 * converted to local time.
 */
#include "platform/os/WallClock.h"

namespace platform {

LocalTime FakeWallClock::NowLocal() {
  {
    std::lock_guard lock(localMutex_);
    if (local_) return *local_;
  }
  return ToLocalTime(NowSeconds());
}

void FakeWallClock::SetLocal(const LocalTime& local) {
  std::lock_guard lock(localMutex_);
  local_ = local;
}

}  // namespace platform
