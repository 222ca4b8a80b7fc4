// The console window's game update thread (RAII owner) and the paced passes
// it runs.
//
// Stopping a stuck thread. POSIX offers no safe way to kill one thread, so
// Stop signals the stop event and waits a bounded time (5000 ms); a thread
// that has not ended by then is abandoned instead of killed:
//  - the gate of the shared block is closed (UpdateShared::Abandon), so the
//    thread never again touches the window, not even in a callback;
//  - the thread is detached; it co-owns the shared block, so the lock it may
//    hold, the stop event it polls and the handler the engine may call stay
//    alive until the thread ends;
//  - the stop event is left signalled, so once the stuck call returns the
//    loop ends before another pass: no thread runs the update step again;
//  - the caller must then leak the engine: neither detach the handler, nor
//    release the engine, nor unload its library (EngineLibrary::Leak), and
//    never call into it again, since the abandoned thread may still be
//    inside it. The caller also drops the shared block without entering its
//    lock (the stuck thread may hold it) and makes a fresh one for a new
//    start.
//
// Start, Stop and the destructor are called on the owner's thread.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/UpdateShared.h"
#include "platform/os/Thread.h"
#include "platform/os/TickClock.h"

class ServerEngine;

namespace engine {

inline constexpr std::chrono::milliseconds kUpdateStopTimeout{5000};

// What a pass reads and writes in the window. Called on the update thread
// with the lock held and the window known to be alive.
class UpdateStepHost {
 public:
  virtual ServerEngine* StepEngine() = 0;                       // m_engine
  virtual bool StepFailed() = 0;                                // m_updateFailed
  virtual void RecordStepFailure(std::string engineError) = 0;  // queue the text, set m_updateFailed

 protected:
  ~UpdateStepHost() = default;
};

// One guarded pass (the update step's rules): enter the lock; read the
// engine and the failed flag through the gate; run the frame outside the
// gate (the engine may block there); fetch and record a failure through the
// gate. A closed gate ends the pass at once.
void RunGuardedUpdateStep(UpdateShared& shared, UpdateStepHost& host);

// The thread body: guarded passes paced on `clock` until the stop event.
void RunUpdatePasses(UpdateShared& shared, UpdateStepHost& host, platform::TickClock& clock);

class UpdateThread {
 public:
  enum class StopResult {
    kNotRunning,  // nothing was started
    kEnded,       // the thread ended in time; the stop event is reset
    kAbandoned,   // the thread did not end in time and was given up
  };

  UpdateThread() = default;
  // Stops a running thread (kUpdateStopTimeout).
  ~UpdateThread();
  UpdateThread(const UpdateThread&) = delete;
  UpdateThread& operator=(const UpdateThread&) = delete;

  // Starts `body` on a new thread that co-owns `shared`; the block is marked
  // recorded once the thread is started. False (error set) when a thread is
  // still running or the system refuses one.
  bool Start(std::shared_ptr<UpdateShared> shared, std::function<void(UpdateShared&)> body,
             std::string* error = nullptr);

  // Starts RunUpdatePasses with the system clock.
  bool StartPasses(std::shared_ptr<UpdateShared> shared, UpdateStepHost& host,
                   std::string* error = nullptr);

  bool IsRunning() const { return thread_.IsStarted(); }

  StopResult Stop(std::chrono::milliseconds timeout = kUpdateStopTimeout);

 private:
  platform::Thread thread_;
  std::shared_ptr<UpdateShared> shared_;
};

}  // namespace engine
