#include "platform/os/StopSignals.h"

#include <errno.h>
#include <signal.h>
#include <string.h>

#include <atomic>
#include <iterator>

namespace platform {

namespace {

// The handler's view of the one installed StopSignals. Only lock-free
// atomics are touched from the handler.
std::atomic<WakePipe*> installedPipe{nullptr};
std::atomic<int> lastSignal{0};
std::atomic<int> pendingStop{0};  // a RequestStop that found none installed
struct sigaction previousInt {};
struct sigaction previousTerm {};
struct sigaction previousHup {};
struct sigaction previousQuit {};
struct sigaction previousPipe {};

static_assert(std::atomic<WakePipe*>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int number) {
  lastSignal.store(number);
  if (WakePipe* pipe = installedPipe.load()) pipe->Wake();
}

}  // namespace

StopSignals::~StopSignals() {
  if (!installed_) return;
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGHUP, &previousHup, nullptr);
  sigaction(SIGQUIT, &previousQuit, nullptr);
  sigaction(SIGPIPE, &previousPipe, nullptr);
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
  if (const int pending = pendingStop.exchange(0)) OnStopSignal(pending);

  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // A closed terminal (SIGHUP) is a stop request like the others, and so
  // is Ctrl+\ (SIGQUIT): a core dump would leave the terminal raw and the
  // session's files unwritten. A reader of the output that went away must
  // not end the server: with SIGPIPE ignored the write fails with EPIPE
  // and the output is dropped.
  struct Watched {
    int number;
    const struct sigaction* action;
    struct sigaction* previous;
    const char* name;
  };
  const Watched watched[] = {
      {SIGINT, &action, &previousInt, "SIGINT"},    {SIGTERM, &action, &previousTerm, "SIGTERM"},
      {SIGHUP, &action, &previousHup, "SIGHUP"},    {SIGQUIT, &action, &previousQuit, "SIGQUIT"},
      {SIGPIPE, &ignore, &previousPipe, "SIGPIPE"},
  };
  for (size_t i = 0; i < std::size(watched); ++i) {
    if (sigaction(watched[i].number, watched[i].action, watched[i].previous) == 0) continue;
    const std::string reason = std::string("cannot watch ") + watched[i].name + ": " + strerror(errno);
    while (i-- > 0) sigaction(watched[i].number, watched[i].previous, nullptr);
    installedPipe.store(nullptr);
    return fail(reason);
  }
  pipe_ = std::move(pipe);
  installed_ = true;
  return true;
}

int StopSignals::ReadFd() const { return installed_ ? pipe_->ReadFd() : -1; }

int StopSignals::TakeSignal() {
  if (!installed_) return 0;
  pipe_->Drain();
  return lastSignal.exchange(0);
}

void RequestStop(int number) {
  if (installedPipe.load() != nullptr) {
    OnStopSignal(number);
    return;
  }
  pendingStop.store(number);
  // An install between the look and the store has not seen it: take it back.
  if (installedPipe.load() != nullptr && pendingStop.exchange(0) != 0) OnStopSignal(number);
}

}  // namespace platform
