#include "platform/os/WakePipe.h"

#include <windows.h>

namespace platform {

WakePipe::WakePipe() {
  // Manual reset: waiting does not consume the wake, only Drain does.
  event_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (event_ == nullptr) error_ = "cannot create a wake-up event (code " + std::to_string(GetLastError()) + ")";
}

WakePipe::~WakePipe() {
  if (event_ != nullptr) CloseHandle(event_);
}

void WakePipe::Wake() {
  if (event_ != nullptr) SetEvent(event_);
}

bool WakePipe::Drain() {
  if (event_ == nullptr) return false;
  // A wake between the test and the reset is covered: whatever it announced
  // was posted before it, and the loop looks at its queues after draining.
  const bool any = WaitForSingleObject(event_, 0) == WAIT_OBJECT_0;
  if (any) ResetEvent(event_);
  return any;
}

bool WakePipe::Wait(std::chrono::milliseconds timeout) const {
  if (event_ == nullptr) return false;
  DWORD ms = INFINITE;
  if (timeout.count() >= 0) ms = timeout.count() >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(timeout.count());
  return WaitForSingleObject(event_, ms) == WAIT_OBJECT_0;
}

}  // namespace platform
