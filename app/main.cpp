// kormserv: picks the mode and runs it.
#include <cstdio>
#include <iostream>

#include "app/Modes.h"
#include "platform/os/NoCase.h"
#include "platform/os/Process.h"

namespace {

bool HasOption(int argc, const char* const* argv, const char* option) {
  for (int i = 1; i < argc; ++i) {
    if (platform::EqualsNoCase(argv[i], option)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (HasOption(argc, argv, "-check")) return RunCheckMode(argc, argv, std::cout, std::cerr);
#ifdef _WIN32
  // A Windows program shows its window whatever its output is tied to.
  if (HasOption(argc, argv, "-headless")) return RunHeadlessMode(argc, argv);
  return RunWindowMode(argc, argv);
#else
  // Without a terminal to draw on, the window cannot be shown: run headless.
  if (HasOption(argc, argv, "-headless") || !platform::IsTerminal(stdout)) {
    return RunHeadlessMode(argc, argv);
  }
  return RunWindowMode(argc, argv);
#endif
}
