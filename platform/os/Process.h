// Facts about the running process. Any thread.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// The folder holding the running program's executable, without a trailing
// separator (from /proc/self/exe on Linux), so companion files such as the
// engine library can be found beside it whatever the working folder is.
// Empty when the system cannot tell.
std::string ExecutableDirectory();

// True when `stream` is connected to a terminal.
bool IsTerminal(std::FILE* stream);

}  // namespace platform
