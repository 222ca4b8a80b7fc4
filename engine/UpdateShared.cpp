/*
 * Implements the owner gate as a thread id and a nesting depth guarded by gateMutex_, with
 * gateFree_ woken on each change. WithOwner and LeaveOwner enter and leave it around session code,
 * Strand closes it, and OutsideOwner hands it away for the length of an engine call and takes it
 * back afterwards. The forwarding handler sends each engine callback through WithOwner, and the
 * forwarding engine sends each session call to the engine through OutsideOwner.
 */
#include "engine/UpdateShared.h"

#include <utility>

namespace engine {
namespace {

// A stranded thread that came back from the engine waits here until the
// process ends; returning would take it into session code that may be gone.
[[noreturn]] void ParkForever() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
}

}  // namespace

UpdateShared::UpdateShared(ServerAppHandler* target, ParkNotice parked)
    : parked_(std::move(parked)), handler_(*this, target), engine_(*this) {}

bool UpdateShared::WithOwner(const std::function<void()>& fn) {
  const std::thread::id self = std::this_thread::get_id();
  {
    std::unique_lock hold(gateMutex_);
    // Waits until the gate is free or already held by this thread (a nested call), and also wakes
    // once stranded, so a closed gate returns false instead of blocking.
    gateFree_.wait(hold, [&] { return stranded_.load() || holder_ == std::thread::id() || holder_ == self; });
    if (stranded_.load()) return false;
    holder_ = self;
    // Nesting count: a callback arriving inside owner work on the same thread raises depth_ from 1
    // to 2, and LeaveOwner frees the gate only when it falls back to 0.
    ++depth_;
  }
  // Left again even if the owner's code throws.
  struct Leave {
    UpdateShared& shared;
    ~Leave() { shared.LeaveOwner(); }
  } leave{*this};
  fn();
  return true;
}

void UpdateShared::LeaveOwner() {
  std::lock_guard hold(gateMutex_);
  if (--depth_ == 0) holder_ = std::thread::id();
  gateFree_.notify_all();
}

bool UpdateShared::Strand(std::chrono::milliseconds wait) {
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock hold(gateMutex_);
  // Set under gateMutex_ so no waiter can test its predicate between the store and the notify and
  // then sleep past it.
  stranded_.store(true);
  gateFree_.notify_all();
  // A holder equal to the caller counts as none, since the owner cannot wait out its own work; a
  // timeout gives false with the gate still closed.
  return gateFree_.wait_for(hold, wait, [&] { return holder_ == std::thread::id() || holder_ == self; });
}

void UpdateShared::OutsideOwner(const std::function<void()>& call) {
  const std::thread::id self = std::this_thread::get_id();
  int depth = 0;
  {
    std::lock_guard hold(gateMutex_);
    if (holder_ == self) {
      // Gives the gate up entirely, keeping the depth so it can be put back, which lets Strand or
      // another thread's owner work proceed while this one is inside the engine.
      depth = depth_;
      depth_ = 0;
      holder_ = std::thread::id();
      gateFree_.notify_all();
    }
  }
  call();
  if (depth == 0) return;  // not called from owner work
  {
    std::unique_lock hold(gateMutex_);
    // Takes the gate back only once it is free; restoring depth_ keeps the outer WithOwner calls'
    // LeaveOwner calls balanced.
    gateFree_.wait(hold, [&] { return stranded_.load() || holder_ == std::thread::id(); });
    if (!stranded_.load()) {
      holder_ = self;
      depth_ = depth;
      return;
    }
  }
  if (parked_) parked_();
  ParkForever();
}

int32_t UpdateShared::ForwardingHandler::NotifyShellMessage(const uint8_t* data, uint32_t length) {
  // Answers 0 whether the callback was forwarded or dropped by a closed gate.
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

template <typename Call>
int32_t UpdateShared::ForwardingEngine::Forward(Call call) {
  int32_t result = 0;
  // OutsideOwner takes a void callable, so the engine's return value is captured by reference into
  // result.
  shared_.OutsideOwner([&] { result = call(*target_); });
  return result;
}

int32_t UpdateShared::ForwardingEngine::AttachHandler(ServerAppHandler* handler) {
  return Forward([&](ServerEngine& e) { return e.AttachHandler(handler); });
}
int32_t UpdateShared::ForwardingEngine::PostShellMessage(const uint8_t* bytes, uint32_t length) {
  return Forward([&](ServerEngine& e) { return e.PostShellMessage(bytes, length); });
}
int32_t UpdateShared::ForwardingEngine::LoadResourceArchives(const char* const* paths, int32_t count) {
  return Forward([&](ServerEngine& e) { return e.LoadResourceArchives(paths, count); });
}
int32_t UpdateShared::ForwardingEngine::LoadGameCode() {
  return Forward([&](ServerEngine& e) { return e.LoadGameCode(); });
}
int32_t UpdateShared::ForwardingEngine::PutGameOptions(const void* record, uint32_t size) {
  return Forward([&](ServerEngine& e) { return e.PutGameOptions(record, size); });
}
int32_t UpdateShared::ForwardingEngine::DropClient(uint32_t clientId) {
  return Forward([&](ServerEngine& e) { return e.DropClient(clientId); });
}
int32_t UpdateShared::ForwardingEngine::QueryClientPing(uint32_t clientId, float* seconds) {
  return Forward([&](ServerEngine& e) { return e.QueryClientPing(clientId, seconds); });
}
int32_t UpdateShared::ForwardingEngine::FetchLastError(char* buffer, int32_t size) {
  return Forward([&](ServerEngine& e) { return e.FetchLastError(buffer, size); });
}
int32_t UpdateShared::ForwardingEngine::RunFrame(uint32_t flags) {
  return Forward([&](ServerEngine& e) { return e.RunFrame(flags); });
}
int32_t UpdateShared::ForwardingEngine::StartNetworking(int32_t a, int32_t b) {
  return Forward([&](ServerEngine& e) { return e.StartNetworking(a, b); });
}
int32_t UpdateShared::ForwardingEngine::ListNetServices(NetServiceNode** list) {
  return Forward([&](ServerEngine& e) { return e.ListNetServices(list); });
}
int32_t UpdateShared::ForwardingEngine::ReleaseNetServices(NetServiceNode* list) {
  return Forward([&](ServerEngine& e) { return e.ReleaseNetServices(list); });
}
int32_t UpdateShared::ForwardingEngine::UseNetService(uint32_t handle) {
  return Forward([&](ServerEngine& e) { return e.UseNetService(handle); });
}
int32_t UpdateShared::ForwardingEngine::HostSession(const HostSessionInfo* info) {
  return Forward([&](ServerEngine& e) { return e.HostSession(info); });
}

}  // namespace engine
