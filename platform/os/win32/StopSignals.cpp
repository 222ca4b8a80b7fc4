#include "platform/os/StopSignals.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <utility>

namespace platform {

namespace {

// The control handler's view of the one installed StopSignals. The system
// runs the handler on a thread of its own, so a second Ctrl+C can arrive
// while the loop is already destroying the StopSignals the first one
// stopped: the lock keeps the pipe alive for as long as the handler uses it.
SRWLOCK installedLock = SRWLOCK_INIT;
WakePipe* installedPipe = nullptr;  // guarded by installedLock
std::atomic<int> lastSignal{0};
int pendingStop = 0;  // guarded by installedLock: a RequestStop that found none installed

// installedLock held for the scope: shared by the handler, exclusive by
// the owner while it changes installedPipe.
class SharedHold {
 public:
  SharedHold() { AcquireSRWLockShared(&installedLock); }
  ~SharedHold() { ReleaseSRWLockShared(&installedLock); }
  SharedHold(const SharedHold&) = delete;
  SharedHold& operator=(const SharedHold&) = delete;
};

class ExclusiveHold {
 public:
  ExclusiveHold() { AcquireSRWLockExclusive(&installedLock); }
  ~ExclusiveHold() { ReleaseSRWLockExclusive(&installedLock); }
  ExclusiveHold(const ExclusiveHold&) = delete;
  ExclusiveHold& operator=(const ExclusiveHold&) = delete;
};

// Makes `pipe` the installed one, woken at once for a stop requested
// before; false when another one already is.
bool TakeInstalled(WakePipe* pipe) {
  const ExclusiveHold hold;
  if (installedPipe != nullptr) return false;
  installedPipe = pipe;
  lastSignal.store(std::exchange(pendingStop, 0));
  if (lastSignal.load() != 0) pipe->Wake();
  return true;
}

void ClearInstalled() {
  const ExclusiveHold hold;
  installedPipe = nullptr;
}

BOOL WINAPI OnConsoleControl(DWORD event) {
  // Log-off reaches a program without a console window (one run by a
  // service manager) when any user logs off; that is not a stop request.
  if (event == CTRL_LOGOFF_EVENT && GetConsoleWindow() == nullptr) return TRUE;
  {
    const SharedHold hold;
    if (installedPipe == nullptr) return FALSE;  // not ours: the next handler decides
    lastSignal.store(event == CTRL_C_EVENT ? SIGINT : SIGTERM);
    installedPipe->Wake();
  }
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
  ClearInstalled();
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
  if (!TakeInstalled(pipe.get())) return fail("stop signals are already being watched");
  if (!SetConsoleCtrlHandler(OnConsoleControl, TRUE)) {
    const DWORD code = GetLastError();
    ClearInstalled();
    return fail("cannot watch console control events (code " + std::to_string(code) + ")");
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

void RequestStop(int number) {
  const ExclusiveHold hold;
  if (installedPipe == nullptr) {
    pendingStop = number;
    return;
  }
  lastSignal.store(number);
  installedPipe->Wake();
}

}  // namespace platform
