#include "app/HangExit.h"

#include <cstdio>

#include "admin/AdminLog.h"
#include "config/CommandLine.h"
#include "platform/os/ProcessEnd.h"
#include "platform/os/StandardStreams.h"
#include "platform/os/Thread.h"
#include "platform/os/WallClock.h"

namespace app {
namespace {

std::string Seconds(uint64_t ms) { return std::to_string(ms / 1000) + " s"; }

admin::LocalTime LocalNow() {
  const platform::LocalTime t = platform::LocalTimeNow();
  return admin::LocalTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
}

}  // namespace

std::string HangConsoleLine(const admin::LocalTime& at, uint64_t silentMs) {
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", at.hour, at.minute, at.second);
  return std::string(stamp) + " - The engine has completed no update pass for " + Seconds(silentMs) +
         ": the program ends now (exit status " + std::to_string(config::kHangExitStatus) + ").";
}

std::string HangLogText(uint64_t silentMs) {
  return "the engine completed no update pass for " + Seconds(silentMs) + "; the program ended with exit status " +
         std::to_string(config::kHangExitStatus);
}

void EndForHang(const HangExitContext& context, uint64_t silentMs) {
  (void)context.hold.Hold(kOutputHoldGrace);
  const admin::LocalTime now = LocalNow();
  // The file and the manager first: standard output may block.
  context.notifier.Status("The engine hung: no update pass for " + Seconds(silentMs));
  (void)admin::AppendAdminLogLine(admin::kAdminLogFileName,
                                  admin::FormatAdminLogLine(now, "hang", HangLogText(silentMs)));
  // A full pipe nobody reads (a stuck reader, the window thread blocked in
  // a write of its own) must not keep the process from ending: the line is
  // written on a thread of its own, waited for a bounded time.
  const auto writeLine = [fd = context.outputFd, line = HangConsoleLine(now, silentMs) + "\n"] {
    // Whatever stdio still holds for standard output goes before the last line.
    std::fflush(stdout);
    (void)platform::WriteAll(fd, line);
  };
  platform::Thread writer;
  if (writer.Start(writeLine)) {
    (void)writer.Join(kOutputHoldGrace);
  } else {
    writeLine();
  }
  platform::EndProcessNow(config::kHangExitStatus);
}

}  // namespace app
