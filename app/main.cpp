// kormserv: reads the command line once, picks the mode and runs it.
#include <cstdio>
#include <iostream>

#include "app/Modes.h"
#include "config/CommandLine.h"
#include "platform/os/Process.h"

int main(int argc, char** argv) {
  platform::PrepareProcess();
  const StartOptions options = ParseCommandLine(argc, argv);
#ifdef _WIN32
  // A Windows program shows its window whatever its output is tied to.
  const bool canShowWindow = true;
#else
  // Without a terminal to draw on, the window cannot be shown: run headless.
  const bool canShowWindow = platform::IsTerminal(stdout);
#endif
  switch (ChooseRunMode(options, canShowWindow)) {
    case RunMode::kCheck:
      return RunCheckMode(options, std::cout, std::cerr);
    case RunMode::kHeadless:
      return RunHeadlessMode(options);
    case RunMode::kWindow:
      break;
  }
  return RunWindowMode(options);
}
