// The server session's state and engine behind its lock (m_lock, see
// engine/ServerSession.h and engine/RunLock.h). Nothing hands out
// ServerSession's m_state or m_engine but these two classes, which enter the
// current block's critical section for their scope and give references
// while they hold it; clang's thread-safety analysis checks that the session
// touches those members only inside their scope:
//  - StateLock waits as long as it takes: engine callbacks (their thread
//    already holds the lock) and the owner thread once no other thread can
//    hold it any more;
//  - BoundedStateLock waits at most a given time and says whether it got the
//    lock: every call made while an update thread runs, which may be stuck
//    in the engine with the lock held.
// Between starts, and once a stranded thread's block was dropped, there is
// no block: the locks then hand out the state without entering anything.
// A forfeit session is never locked again by its owner.
//
// Both keep the block they entered alive while held, so a stranded thread
// that holds one still leaves the right section.
#pragma once

#include <chrono>
#include <memory>

#include "admin/ServerState.h"
#include "engine/ServerSession.h"
#include "platform/os/ThreadAnnotations.h"

namespace engine {

class KORM_SCOPED_CAPABILITY StateLock {
 public:
  explicit StateLock(ServerSession& session) KORM_ACQUIRE(session.m_lock);
  ~StateLock() KORM_RELEASE();
  StateLock(const StateLock&) = delete;
  StateLock& operator=(const StateLock&) = delete;

  admin::ServerState& operator*() const { return *state_; }
  admin::ServerState* operator->() const { return state_; }
  // The engine, null when none is held.
  ServerEngine* Engine() const { return *engine_; }

 private:
  std::shared_ptr<UpdateShared> block_;
  admin::ServerState* state_;
  ServerEngine* const* engine_;
};

// The analysis treats the lock as held for the object's scope; the state
// and the engine are handed out only when Held() (a caller that did not
// check is a bug, and the process ends rather than race).
class KORM_SCOPED_CAPABILITY BoundedStateLock {
 public:
  BoundedStateLock(ServerSession& session, std::chrono::milliseconds wait) KORM_ACQUIRE(session.m_lock);
  ~BoundedStateLock() KORM_RELEASE();
  BoundedStateLock(const BoundedStateLock&) = delete;
  BoundedStateLock& operator=(const BoundedStateLock&) = delete;

  bool Held() const { return held_; }
  admin::ServerState& operator*() const;
  admin::ServerState* operator->() const { return &**this; }
  ServerEngine* Engine() const;

 private:
  std::shared_ptr<UpdateShared> block_;
  admin::ServerState* state_;
  ServerEngine* const* engine_;
  bool held_ = false;
};

}  // namespace engine
