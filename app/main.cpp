// kormserv: reads the command line once, picks the mode and runs it.
#include <cstdio>
#include <iostream>

#include "app/Modes.h"
#include "config/CommandLine.h"
#include "platform/Process.h"

int main(int argc, char** argv) {
  const StartOptions options = ParseCommandLine(argc, argv);
  switch (ChooseRunMode(options, platform::IsTerminal(stdout))) {
    case RunMode::kCheck:
      return RunCheckMode(options, std::cout, std::cerr);
    case RunMode::kHeadless:
      return RunHeadlessMode(options);
    case RunMode::kWindow:
      break;
  }
  return RunWindowMode(options);
}
