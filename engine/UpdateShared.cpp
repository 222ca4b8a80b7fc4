#include "engine/UpdateShared.h"

namespace engine {

UpdateShared::UpdateShared(ServerAppHandler* target) : handler_(*this, target) {}

bool UpdateShared::WithOwner(const std::function<void()>& fn) {
  std::lock_guard<std::recursive_mutex> hold(gate_);
  if (abandoned_.load()) return false;
  fn();
  return true;
}

void UpdateShared::Abandon() {
  std::lock_guard<std::recursive_mutex> hold(gate_);
  abandoned_.store(true);
}

int32_t UpdateShared::ForwardingHandler::NotifyShellMessage(const uint8_t* data, uint32_t length) {
  if (target_ != nullptr) shared_.WithOwner([&] { target_->NotifyShellMessage(data, length); });
  return 0;
}

int32_t UpdateShared::ForwardingHandler::NotifyConsoleText(const char* text) {
  if (target_ != nullptr) shared_.WithOwner([&] { target_->NotifyConsoleText(text); });
  return 0;
}

int32_t UpdateShared::ForwardingHandler::NotifyOutOfMemory() {
  if (target_ != nullptr) shared_.WithOwner([&] { target_->NotifyOutOfMemory(); });
  return 0;
}

int32_t UpdateShared::ForwardingHandler::NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  if (target_ != nullptr) shared_.WithOwner([&] { target_->NotifyRawData(a, b, c, d); });
  return 0;
}

}  // namespace engine
