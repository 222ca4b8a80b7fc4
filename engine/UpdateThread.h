// The server session's game update thread (RAII owner) and the paced passes
// it runs. The stuck-thread words (stranded, forfeit, pinned) are defined in
// engine/ServerSession.h.
//
// Stopping a stuck thread. POSIX offers no safe way to kill one thread, so
// Stop signals the block's stop event and waits a bounded time (5000 ms); a
// thread that has not ended by then is stranded instead of killed:
//  - the gate of the block is closed (UpdateShared::Strand), so the thread
//    enters no more session code, not even in a callback; session code it
//    is running is waited for a short bounded time (when that runs out,
//    Stop says kForfeit), an engine call made from a callback not at all
//    (the thread parks if it comes back);
//  - the thread is detached; it co-owns the block, so the lock it may hold,
//    the stop event it polls and the handler the engine may call stay alive
//    until the thread ends;
//  - the stop event is left signalled, so once the stuck call returns the
//    loop ends before another pass: no thread runs the update step again;
//  - the caller must then pin the engine: neither detach the handler, nor
//    release the engine, nor unload its library (EngineLibrary::Pin), and
//    never call into it again, since the stranded thread may still be
//    inside it. After kStranded the caller drops the block without entering
//    its lock (the stuck thread may hold it); after kForfeit it keeps the
//    block and starts no more.
//
// Windows could kill the thread (TerminateThread), but a thread killed inside
// the engine may leave the engine's, the heap's or the loader's locks held
// for good, so it is stranded there too.
//
// Start, Stop and the destructor are called on the owner's thread.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/UpdatePacer.h"
#include "engine/UpdateShared.h"
#include "engine/UpdateStep.h"
#include "platform/os/Thread.h"
#include "platform/os/TickClock.h"

namespace engine {

inline constexpr std::chrono::milliseconds kUpdateStopTimeout{5000};
// How long a stop that strands the thread still waits for session code the
// thread is running at that moment (not for an engine call it is in).
inline constexpr std::chrono::milliseconds kOwnerWorkGrace{500};

// Told on the update thread after each pass that came back, so an observer
// can tell a working engine from one stuck in a frame. It may outlive its
// starter with a stranded thread: it must own whatever it touches.
using PassDone = std::function<void()>;

// The thread body: guarded passes paced on `clock` until the stop event.
void RunUpdatePasses(UpdateShared& shared, UpdateStepHost& host, platform::TickClock& clock,
                     const PacingWait& wait = WaitOnStopEvent, const PassDone& passDone = nullptr);

class UpdateThread {
 public:
  enum class StopResult {
    kNotRunning,  // nothing was started
    kEnded,       // the thread ended in time; the stop event is reset
    kStranded,    // the thread did not end in time and was let go
    // Stranded while still running session code (owner work) when the grace
    // ran out: that code may go on touching whatever the owner gave it, for
    // as long as it likes, so the owner must leave all of it alone for good.
    kForfeit,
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

  // Starts RunUpdatePasses on a system clock of the thread's own: the
  // thread uses nothing of its starter but `shared` and, through the gate,
  // `host`.
  bool StartPasses(std::shared_ptr<UpdateShared> shared, UpdateStepHost& host, std::string* error = nullptr,
                   PassDone passDone = nullptr);

  bool IsRunning() const { return thread_.IsStarted(); }

  // Returns within `timeout` plus at most kOwnerWorkGrace (or `timeout`
  // when that is shorter), whatever the thread is doing.
  StopResult Stop(std::chrono::milliseconds timeout = kUpdateStopTimeout);

 private:
  platform::Thread thread_;
  std::shared_ptr<UpdateShared> shared_;
};

}  // namespace engine
