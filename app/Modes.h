// The program's three ways to run. Each takes the process arguments
// (argv[0] is the program) and returns the process exit status.
#pragma once

#include <iosfwd>

// -check: run the configuration steps of a start without engine or window,
// print a summary (or the error) and exit with 0 or the message number.
int RunCheckMode(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// -headless: host with no window; console lines go to stdout, stdin lines
// are sent as console commands, SIGINT/SIGTERM stop the server.
int RunHeadlessMode(int argc, const char* const* argv);

// The console window drawn in the terminal.
int RunWindowMode(int argc, const char* const* argv);
