#include "engine/UpdateThread.h"

#include <utility>

#include "engine/UpdatePacer.h"
#include "engine/UpdateStep.h"

namespace engine {

void RunGuardedUpdateStep(UpdateShared& shared, UpdateStepHost& host) {
  platform::CriticalSection::Guard hold(shared.Lock());
  ServerEngine* engine = nullptr;
  bool failed = true;
  if (!shared.WithOwner([&] {
        engine = host.StepEngine();
        failed = host.StepFailed();
      })) {
    return;
  }
  if (engine == nullptr || failed || !shared.ThreadRecorded()) return;
  // Outside the gate: a stuck frame must not keep the owner from giving up.
  if (engine->RunFrame(0) != 0) return;
  // A frame that returns only after its thread was given up ends the pass:
  // nothing more is asked of the engine, nothing reaches the window.
  if (shared.IsAbandoned()) return;
  std::string error = FetchEngineError(*engine);
  shared.WithOwner([&] { host.RecordStepFailure(std::move(error)); });
}

void RunUpdatePasses(UpdateShared& shared, UpdateStepHost& host, platform::TickClock& clock) {
  RunUpdateLoop(clock, shared.StopEvent(), [&] { RunGuardedUpdateStep(shared, host); });
}

UpdateThread::~UpdateThread() { (void)Stop(); }

bool UpdateThread::Start(std::shared_ptr<UpdateShared> shared, std::function<void(UpdateShared&)> body,
                         std::string* error) {
  if (thread_.IsStarted() || !shared) {
    if (error != nullptr) *error = thread_.IsStarted() ? "update thread already running" : "no shared state";
    return false;
  }
  // The thread holds its own reference: an abandoned thread keeps the block.
  auto started = thread_.Start([shared, body = std::move(body)] { body(*shared); }, error);
  if (!started) return false;
  shared_ = std::move(shared);
  shared_->SetThreadRecorded(true);
  return true;
}

bool UpdateThread::StartPasses(std::shared_ptr<UpdateShared> shared, UpdateStepHost& host,
                               std::string* error) {
  return Start(std::move(shared), [&host](UpdateShared& s) {
    platform::SystemTickClock clock;
    RunUpdatePasses(s, host, clock);
  }, error);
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
  // loop ends as soon as the stuck call returns.
  shared_->Abandon();
  shared_->SetThreadRecorded(false);
  thread_.Abandon();
  shared_.reset();
  return StopResult::kAbandoned;
}

}  // namespace engine
