// kormserv: picks the mode and runs it.
#include <strings.h>
#include <unistd.h>

#include <iostream>

#include "app/Modes.h"

namespace {

bool HasOption(int argc, const char* const* argv, const char* option) {
  for (int i = 1; i < argc; ++i) {
    if (strcasecmp(argv[i], option) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (HasOption(argc, argv, "-check")) return RunCheckMode(argc, argv, std::cout, std::cerr);
  // Without a terminal to draw on, the window cannot be shown: run headless.
  if (HasOption(argc, argv, "-headless") || isatty(STDOUT_FILENO) == 0) {
    return RunHeadlessMode(argc, argv);
  }
  return RunWindowMode(argc, argv);
}
