#include "engine/UpdateStep.h"

#include <array>
#include <utility>

#include "engine/ServerEngine.h"

namespace engine {

std::string FetchEngineError(ServerEngine& engine) {
  std::array<char, kEngineErrorBufferSize> text{};
  (void)engine.FetchLastError(text.data(), static_cast<int32_t>(text.size() - 1));
  // The engine promises a terminated text; do not rely on it.
  text.back() = '\0';
  return std::string(text.data());
}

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
  // A frame that returns only after its thread was stranded ends the pass:
  // nothing more is asked of the engine, nothing reaches the session.
  if (shared.IsStranded()) return;
  std::string error = FetchEngineError(*engine);
  shared.WithOwner([&] { host.RecordStepFailure(std::move(error)); });
}

}  // namespace engine
