#include "engine/UpdateThread.h"

#include <algorithm>
#include <utility>

namespace engine {

void RunUpdatePasses(UpdateShared& shared, UpdateStepHost& host, platform::TickClock& clock, const PacingWait& wait,
                     const PassDone& passDone) {
  RunUpdateLoop(
      clock, shared.StopEvent(),
      [&] {
        RunGuardedUpdateStep(shared, host);
        if (passDone) passDone();
      },
      wait);
}

UpdateThread::~UpdateThread() { (void)Stop(); }

bool UpdateThread::Start(std::shared_ptr<UpdateShared> shared, std::function<void(UpdateShared&)> body,
                         std::string* error) {
  if (thread_.IsStarted() || !shared) {
    if (error != nullptr) *error = thread_.IsStarted() ? "update thread already running" : "no shared state";
    return false;
  }
  // The thread holds its own reference: a stranded thread keeps the block.
  auto started = thread_.Start([shared, body = std::move(body)] { body(*shared); }, error);
  if (!started) return false;
  shared_ = std::move(shared);
  shared_->SetThreadRecorded(true);
  return true;
}

bool UpdateThread::StartPasses(std::shared_ptr<UpdateShared> shared, UpdateStepHost& host, std::string* error,
                               PassDone passDone) {
  return Start(
      std::move(shared),
      [&host, passDone = std::move(passDone)](UpdateShared& s) {
        // The clock lives on this thread, not with the starter: a thread
        // stranded in the engine may come back after its starter is gone.
        platform::SystemTickClock clock;
        RunUpdatePasses(s, host, clock, WaitOnStopEvent, passDone);
      },
      error);
}

UpdateThread::StopResult UpdateThread::Stop(std::chrono::milliseconds timeout) {
  if (!thread_.IsStarted()) return StopResult::kNotRunning;
  shared_->StopEvent().Set();
  if (thread_.Join(timeout)) {
    shared_->SetThreadRecorded(false);
    shared_->StopEvent().Reset();
    shared_.reset();
    return StopResult::kEnded;
  }
  // Stuck: close the gate before letting go, and leave the event set so the
  // loop ends as soon as the stuck call returns. Session code the thread is
  // running right now gets a short grace; an engine call it made from a
  // callback is not waited for (the gate parks the thread if it returns).
  const bool ownerWorkDone = shared_->Strand(std::min(timeout, kOwnerWorkGrace));
  shared_->SetThreadRecorded(false);
  thread_.Abandon();
  shared_.reset();
  return ownerWorkDone ? StopResult::kStranded : StopResult::kForfeit;
}

}  // namespace engine
