#include "engine/UpdateStep.h"

#include <array>

#include "engine/ServerEngine.h"

namespace engine {

std::string FetchEngineError(ServerEngine& engine) {
  std::array<char, kEngineErrorBufferSize> text{};
  (void)engine.FetchLastError(text.data(), static_cast<int32_t>(text.size() - 1));
  // The engine promises a terminated text; do not rely on it.
  text.back() = '\0';
  return std::string(text.data());
}

std::optional<std::string> RunUpdateStep(ServerEngine* engine, bool threadRecorded, bool failed) {
  if (engine == nullptr || failed || !threadRecorded) return std::nullopt;
  if (engine->RunFrame(0) != 0) return std::nullopt;
  return FetchEngineError(*engine);
}

void UpdateStep(ServerEngine* engine, bool threadRecorded, bool& failed,
                const std::function<void(std::string)>& queueLine) {
  std::optional<std::string> error = RunUpdateStep(engine, threadRecorded, failed);
  if (!error) return;
  if (queueLine) queueLine(std::move(*error));
  failed = true;
}

}  // namespace engine
