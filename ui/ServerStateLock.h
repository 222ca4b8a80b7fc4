// The console window's server state behind its lock.
//
// GuardedServerState owns the admin::ServerState that engine callbacks write
// and knows the per-start block (engine::UpdateShared) whose re-entrant lock
// guards it: the window's m_shared, bound at construction. Nothing hands out
// the state but the two lock classes below, which enter that lock for their
// scope and give a reference while they hold it:
//  - StateLock waits as long as it takes: engine callbacks (their thread
//    already holds the lock) and the window thread once no other thread can
//    hold it any more;
//  - BoundedStateLock waits at most a given time and says whether it got the
//    lock: the window thread while an update thread runs, which may be stuck
//    in the engine with the lock held.
// Between starts there is no block and no other thread: the locks then hand
// the state out without entering anything. The same holds after a stuck
// update thread was given up in the engine: the window drops the block first
// (the given-up thread may hold its lock for ever, but its gate is closed,
// so it no longer reaches the state). A thread given up while it still ran
// window code keeps block and state: the window then takes neither lock
// again (CServerDlg::GivenToStuckThread).
//
// Two flags may be read without the lock (atomics, see admin::ServerState):
// the refresh asks them first, once per pass, to decide whether to go on.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "admin/ServerState.h"
#include "engine/UpdateShared.h"

namespace ui {

class GuardedServerState {
 public:
  // `block` is the owner's per-start block and `files` the state's file
  // system; both must outlive this object.
  GuardedServerState(const std::shared_ptr<engine::UpdateShared>& block, std::string incomingName,
                     platform::FileSystem& files)
      : block_(block), state_(std::move(incomingName), std::string(admin::kBanListFileName), files) {}
  GuardedServerState(const GuardedServerState&) = delete;
  GuardedServerState& operator=(const GuardedServerState&) = delete;

  // Without the lock (see above).
  bool StepFailedUnlocked() const { return state_.StepFailed(); }
  bool LevelChangingUnlocked() const { return state_.LevelChanging(); }

 private:
  friend class StateLock;
  friend class BoundedStateLock;

  const std::shared_ptr<engine::UpdateShared>& block_;
  admin::ServerState state_;
};

class StateLock {
 public:
  explicit StateLock(GuardedServerState& guarded);
  ~StateLock();
  StateLock(const StateLock&) = delete;
  StateLock& operator=(const StateLock&) = delete;

  admin::ServerState& operator*() const { return state_; }
  admin::ServerState* operator->() const { return &state_; }

 private:
  std::shared_ptr<engine::UpdateShared> block_;  // kept alive while held
  admin::ServerState& state_;
};

class BoundedStateLock {
 public:
  BoundedStateLock(GuardedServerState& guarded, std::chrono::milliseconds wait);
  ~BoundedStateLock();
  BoundedStateLock(const BoundedStateLock&) = delete;
  BoundedStateLock& operator=(const BoundedStateLock&) = delete;

  bool Held() const { return held_; }
  // Only while Held().
  admin::ServerState& operator*() const;
  admin::ServerState* operator->() const { return &**this; }

 private:
  std::shared_ptr<engine::UpdateShared> block_;
  admin::ServerState& state_;
  bool held_ = false;
};

}  // namespace ui
