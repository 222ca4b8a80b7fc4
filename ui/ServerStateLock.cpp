#include "ui/ServerStateLock.h"

#include <cstdlib>

namespace ui {

StateLock::StateLock(GuardedServerState& guarded) : block_(guarded.block_), state_(guarded.state_) {
  if (block_) block_->Lock().Enter();
}

StateLock::~StateLock() {
  if (block_) block_->Lock().Leave();
}

BoundedStateLock::BoundedStateLock(GuardedServerState& guarded, std::chrono::milliseconds wait)
    : block_(guarded.block_), state_(guarded.state_) {
  held_ = !block_ || block_->Lock().TryEnterFor(wait);
}

BoundedStateLock::~BoundedStateLock() {
  if (block_ && held_) block_->Lock().Leave();
}

admin::ServerState& BoundedStateLock::operator*() const {
  // Handing the state out without the lock would be a data race waiting to
  // happen; a caller that did not check Held() is a bug.
  if (!held_) std::abort();
  return state_;
}

}  // namespace ui
