// The state the console window shares with its game update thread, kept in
// one block that the thread co-owns (std::shared_ptr), so it outlives the
// window if the thread ever has to be abandoned.
//
// It holds:
//  - the window's lock (m_lock): re-entrant; guards the engine and all state
//    that engine callbacks write;
//  - the stop event (m_stopEvent): manual-reset; ends the update thread;
//  - the owner gate: the window is alive and may be touched until Abandon.
//    Code running on the update thread reaches window memory only through
//    WithOwner; Abandon waits for a WithOwner in progress and makes every
//    later one a no-op, so a thread stuck in the engine that one day
//    returns finds the gate closed and never touches a window that is gone;
//  - a forwarding callback handler: attach Handler() to the engine in place
//    of the window's own handler; it forwards every callback to the window
//    through the gate and answers 0 once the gate is closed;
//  - whether the running thread has been recorded by its starter.
//
// Create one block per start (where the window creates its lock) and drop it
// where the window deletes the lock. Any thread may use any member.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/ServerEngine.h"
#include "platform/os/CriticalSection.h"
#include "platform/os/ManualResetEvent.h"

namespace engine {

class UpdateShared {
 public:
  // `target` is the window's own handler; it must stay alive until the
  // gate is closed or the block is gone. Null forwards nothing.
  explicit UpdateShared(ServerAppHandler* target = nullptr);
  UpdateShared(const UpdateShared&) = delete;
  UpdateShared& operator=(const UpdateShared&) = delete;

  platform::CriticalSection& Lock() { return lock_; }
  platform::ManualResetEvent& StopEvent() { return stop_; }

  // Runs `fn` while the owner is known to be alive; false (fn not run) once
  // the owner has abandoned the thread. Re-entrant.
  bool WithOwner(const std::function<void()>& fn);

  // Closes the gate: waits for a WithOwner in progress, then blocks all
  // later ones. Called by the owner on its own thread, never from inside
  // WithOwner of another thread.
  void Abandon();
  bool IsAbandoned() const { return abandoned_.load(); }

  // The handler to attach to the engine.
  ServerAppHandler& Handler() { return handler_; }

  // Set by UpdateThread once the thread is recorded, cleared when it stops.
  bool ThreadRecorded() const { return recorded_.load(); }
  void SetThreadRecorded(bool recorded) { recorded_.store(recorded); }

 private:
  class ForwardingHandler final : public ServerAppHandler {
   public:
    ForwardingHandler(UpdateShared& shared, ServerAppHandler* target) : shared_(shared), target_(target) {}
    int32_t NotifyShellMessage(const uint8_t* data, uint32_t length) override;
    int32_t NotifyConsoleText(const char* text) override;
    int32_t NotifyOutOfMemory() override;
    int32_t NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;

   private:
    UpdateShared& shared_;
    ServerAppHandler* target_;
  };

  platform::CriticalSection lock_;
  platform::ManualResetEvent stop_;
  std::recursive_mutex gate_;
  std::atomic<bool> abandoned_{false};  // written under gate_
  std::atomic<bool> recorded_{false};
  ForwardingHandler handler_;
};

}  // namespace engine
