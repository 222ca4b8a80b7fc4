#include "platform/os/StopSignals.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace platform {

namespace {

// The control handler's view of the one installed StopSignals.
std::atomic<WakePipe*> installedPipe{nullptr};
std::atomic<int> lastSignal{0};

BOOL WINAPI OnConsoleControl(DWORD event) {
  WakePipe* pipe = installedPipe.load();
  if (pipe == nullptr) return FALSE;  // not ours: the next handler decides
  lastSignal.store(event == CTRL_C_EVENT ? SIGINT : SIGTERM);
  pipe->Wake();
  // For closing, log-off and shut-down the system ends the process once
  // this handler returns; a short grace lets the loop stop the server first.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    ::Sleep(4000);
  }
  return TRUE;
}

}  // namespace

StopSignals::~StopSignals() {
  if (!installed_) return;
  SetConsoleCtrlHandler(OnConsoleControl, FALSE);
  installedPipe.store(nullptr);
  lastSignal.store(0);
}

bool StopSignals::Install(std::string* error) {
  auto fail = [error](std::string reason) {
    if (error != nullptr) *error = std::move(reason);
    return false;
  };
  if (installed_) return true;
  auto pipe = std::make_unique<WakePipe>();
  if (!pipe->IsOpen()) return fail(pipe->Error());
  WakePipe* expected = nullptr;
  if (!installedPipe.compare_exchange_strong(expected, pipe.get())) {
    return fail("stop signals are already being watched");
  }
  lastSignal.store(0);
  if (!SetConsoleCtrlHandler(OnConsoleControl, TRUE)) {
    installedPipe.store(nullptr);
    return fail("cannot watch console control events (code " + std::to_string(GetLastError()) + ")");
  }
  pipe_ = std::move(pipe);
  installed_ = true;
  return true;
}

void* StopSignals::Event() const { return installed_ ? pipe_->Event() : nullptr; }

int StopSignals::TakeSignal() {
  if (!installed_) return 0;
  pipe_->Drain();
  return lastSignal.exchange(0);
}

}  // namespace platform
