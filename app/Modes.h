// The program's three ways to run. Each takes the start options read from
// the process arguments and returns the process exit status.
#pragma once

#include <iosfwd>

#include "config/CommandLine.h"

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
int RunCheckMode(const StartOptions& options, std::ostream& out, std::ostream& err);

// -headless: host with no window; console lines go to stdout, stdin lines
// are sent as console commands, SIGINT/SIGTERM stop the server.
int RunHeadlessMode(const StartOptions& options);

// Whether the console window can be shown now: in a terminal (POSIX, where
// it is drawn there) or always (Windows, where it is a real dialog).
bool CanRunWindowMode();

// The console window: drawn in the terminal, or on Windows a real dialog.
int RunWindowMode(const StartOptions& options);
