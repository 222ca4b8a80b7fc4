// The headless program's end when its engine has hung: the texts, and the
// end itself.
//
// EndForHang, on the watcher thread: asks the window thread to stop
// writing (OutputHold, bounded), tells the service manager's status,
// appends the line to ADMINLOG.txt, writes the console line naming the time
// (bounded: standard output may be a pipe nobody reads) and ends the
// process at once with kHangExitStatus, without waiting for the engine
// thread (it is stuck, and may hold any lock). The files the
// program writes are opened, written and closed per entry, so none is left
// cut; console lines the engine gave inside the stuck frame are behind the
// stuck thread's lock and cannot be reached.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "admin/PlayerInfo.h"
#include "app/ServiceFrontEnd.h"
#include "platform/os/ServiceNotifier.h"

namespace app {

// How long the end waits for the window thread to stop writing.
inline constexpr std::chrono::milliseconds kOutputHoldGrace{500};

// "hh:mm:ss - The engine has completed no update pass for N s: the program
// ends now (exit status 3)."
std::string HangConsoleLine(const admin::LocalTime& at, uint64_t silentMs);
// The admin log's text for the same event (its line adds time and kind).
std::string HangLogText(uint64_t silentMs);

struct HangExitContext {
  OutputHold& hold;
  platform::ServiceNotifier& notifier;
  int outputFd = 1;
};

[[noreturn]] void EndForHang(const HangExitContext& context, uint64_t silentMs);

}  // namespace app
