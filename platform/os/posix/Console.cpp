/*
 * On POSIX, detaching the console does nothing, and a fatal error becomes one line on standard
 * error.
 */
#include "platform/os/Console.h"

#include <string>

#include "platform/os/StandardStreams.h"

namespace platform {

void DetachConsole() {}

void ShowFatalError(std::string_view caption, std::string_view text) {
  (void)WriteAll(2, std::string(caption) + ": " + std::string(text) + "\n");
}

}  // namespace platform
