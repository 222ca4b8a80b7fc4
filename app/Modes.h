// The program's three ways to run. Each takes the start options read from
// the process arguments and returns the process exit status.
#pragma once

#include <iosfwd>

#include "config/CommandLine.h"
#include "platform/os/FileSystem.h"

enum class RunMode { kCheck, kHeadless, kWindow };

// -check wins over -headless; without a terminal to draw on the window
// cannot be shown, so the program runs headless.
inline RunMode ChooseRunMode(const StartOptions& options, bool canShowWindow) {
  if (options.check) return RunMode::kCheck;
  if (options.headless || !canShowWindow) return RunMode::kHeadless;
  return RunMode::kWindow;
}

// -check: run the configuration steps of a start without engine or window,
// print a summary (or the error) and exit with 0 or the message number.
// Every file is read and written through `files`.
int RunCheckMode(const StartOptions& options, std::ostream& out, std::ostream& err,
                 platform::FileSystem& files = platform::FileSystem::Default());

// -headless: host with no window; console lines go to stdout, stdin lines
// are sent as console commands, SIGINT/SIGTERM stop the server.
int RunHeadlessMode(const StartOptions& options);

// The console window drawn in the terminal.
int RunWindowMode(const StartOptions& options);
