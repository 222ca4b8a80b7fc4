// RunLock: the server session's m_lock, a name that clang's thread-safety
// analysis can hold for the lock of whichever per-start block is current.
// The session makes one block per start (its critical section may be kept
// for good by a stranded thread, so it is never reused) and the members it
// guards outlive every block; this object keeps the current block and hands
// it out.
//
// Holding it means holding the current block's critical section, or nothing
// at all between starts, when no other thread exists. Only the session's
// lock types (engine/StateLock.h) take it; they keep the block they entered
// alive until they leave it. Block() may be called on any thread; Replace on
// the session's owner thread only.
#pragma once

#include <memory>
#include <mutex>

#include "engine/UpdateShared.h"
#include "platform/os/ThreadAnnotations.h"

namespace engine {

class KORM_CAPABILITY("mutex") RunLock {
 public:
  RunLock() = default;
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  std::shared_ptr<UpdateShared> Block() const {
    std::lock_guard hold(blockMutex_);
    return block_;
  }
  void Replace(std::shared_ptr<UpdateShared> block) {
    std::lock_guard hold(blockMutex_);
    block_ = std::move(block);
  }

 private:
  mutable std::mutex blockMutex_;
  std::shared_ptr<UpdateShared> block_;  // blockMutex_
};

}  // namespace engine
