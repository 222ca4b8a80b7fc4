#include "app/HangWatch.h"

#include <algorithm>

namespace app {

void HangWatch::Arm(uint64_t now) {
  armed_ = true;
  armedAt_ = now;
  dueAt_ = now + kHangWatchMaxWaitMs;
  // Passes before arming stand for nothing: the first ping follows READY.
  pingedPass_.reset();
  pingedAt_.reset();
}

HangWatch::Verdict HangWatch::Check(uint64_t now, std::optional<uint64_t> lastPass) {
  Verdict v;
  if (!armed_) return v;
  if (now > dueAt_ + kHangWatchPauseMs) {
    // The process stood still: the silence starts again here, and passes
    // from before the pause stand for no ping after it.
    armedAt_ = now;
  }
  // A clock read before the last pass was stamped (another thread) counts
  // as the same moment, not as a time far ahead.
  const uint64_t since = std::max(armedAt_, lastPass.value_or(0));
  v.silentMs = now > since ? now - since : 0;
  const uint64_t limit = settings_.hangLimitMs;
  if (limit != 0 && v.silentMs >= limit) {
    v.hung = true;
    v.waitMs = 1;
    return v;
  }
  uint64_t wait = kHangWatchMaxWaitMs;
  if (limit != 0) wait = std::min(wait, limit - v.silentMs);

  const uint64_t interval = settings_.pingIntervalMs;
  if (interval != 0) {
    const bool freshPass = lastPass && *lastPass >= armedAt_ && (!pingedPass_ || *lastPass > *pingedPass_);
    const bool due = !pingedAt_ || now - *pingedAt_ >= interval;
    if (freshPass && due) {
      v.ping = true;
      pingedPass_ = lastPass;
      pingedAt_ = now;
    }
    const uint64_t sincePing = pingedAt_ ? now - *pingedAt_ : interval;
    wait = std::min(wait, sincePing >= interval ? interval : interval - sincePing);
  }
  v.waitMs = std::max<uint64_t>(wait, 1);
  dueAt_ = now + v.waitMs;
  return v;
}

}  // namespace app
