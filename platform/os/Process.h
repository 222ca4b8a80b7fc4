// Facts about the running process. Any thread.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// The folder holding the running program's executable, without a trailing
// separator (from /proc/self/exe on Linux), so companion files such as the
// engine library can be found beside it whatever the working folder is.
// Empty when the system cannot tell.
std::string ExecutableDirectory();

// The running program's executable itself, as a full path; empty when the
// system cannot tell.
std::string ExecutablePath();
// `name` in ExecutableDirectory(), joined with the system's separator (a
// backslash on Windows); the bare name, a file of the working folder, when
// that folder is unknown.
std::string PathBesideExecutable(std::string_view name);

// True when `stream` is connected to a terminal.
bool IsTerminal(std::FILE* stream);

// Once, first thing in main. On Windows: no system error boxes (a search
// that touches an empty CD drive would otherwise wait for a click on a
// "no disk" box, with nobody at the screen), then PrepareThread for the
// main thread. Nothing on POSIX.
void PrepareProcess();

// First thing on every thread that may call the engine (platform::Thread
// does it). In 32-bit Windows builds: the 53-bit x87 precision that
// Microsoft's run-time sets and the game's engine library was built for
// (mingw's start-up leaves 64-bit). Nothing elsewhere.
void PrepareThread();

}  // namespace platform
