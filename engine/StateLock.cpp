// The lock classes are where the analysis stops: they take the block's
// section and hand out the guarded members, which it cannot follow through
// RunLock's indirection. Their annotations are what it checks callers by.
#include "engine/StateLock.h"

#include <cstdlib>

namespace engine {

StateLock::StateLock(ServerSession& session) KORM_NO_THREAD_SAFETY_ANALYSIS : block_(session.m_lock.Block()),
                                                                              state_(&session.m_state),
                                                                              engine_(&session.m_engine) {
  if (block_) block_->Lock().Enter();
}

StateLock::~StateLock() KORM_NO_THREAD_SAFETY_ANALYSIS {
  if (block_) block_->Lock().Leave();
}

BoundedStateLock::BoundedStateLock(ServerSession& session,
                                   std::chrono::milliseconds wait) KORM_NO_THREAD_SAFETY_ANALYSIS
    : block_(session.m_lock.Block()),
      state_(&session.m_state),
      engine_(&session.m_engine) {
  held_ = !block_ || block_->Lock().TryEnterFor(wait);
}

BoundedStateLock::~BoundedStateLock() KORM_NO_THREAD_SAFETY_ANALYSIS {
  if (block_ && held_) block_->Lock().Leave();
}

admin::ServerState& BoundedStateLock::operator*() const {
  // Handing the state out without the lock would be a data race waiting to
  // happen; a caller that did not check Held() is a bug.
  if (!held_) std::abort();
  return *state_;
}

ServerEngine* BoundedStateLock::Engine() const {
  if (!held_) std::abort();
  return *engine_;
}

}  // namespace engine
