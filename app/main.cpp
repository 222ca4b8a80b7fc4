// kormserv: reads the command line once, picks the mode and runs it.
#include <iostream>
#include <string>
#include <vector>

#include "app/Modes.h"
#include "config/CommandLine.h"
#include "config/ServiceCommand.h"
#include "platform/os/Process.h"

#ifndef KORM_VERSION
#define KORM_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  platform::PrepareProcess();
  // -service first: the service's own commands, whatever follows.
  if (const config::ServiceRequest service = config::ParseServiceCommand(std::vector<std::string>(argv, argv + argc));
      service.IsServiceCommand()) {
    return RunServiceCommand(service, std::cout, std::cerr);
  }
  const config::StartOptions options = config::ParseCommandLine(argc, argv);
  for (const std::string& warning : options.warnings) std::cerr << "kormserv: warning: " << warning << '\n';
  // A wrong value stops the program before anything starts: a server on a
  // port nobody asked for is worse than none.
  if (!options.error.empty()) {
    std::cerr << "kormserv: " << options.error << "\n(kormserv -help prints the usage)\n";
    return 2;
  }
  if (options.help) {
    std::cout << config::UsageText() << config::ServiceUsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "kormserv " << KORM_VERSION << '\n';
    return 0;
  }
  switch (ChooseRunMode(options, CanRunWindowMode())) {
    case RunMode::kCheck:
      return RunCheckMode(options, std::cout, std::cerr);
    case RunMode::kHeadless:
      return RunHeadlessMode(options);
    case RunMode::kWindow:
      break;
  }
  return RunWindowMode(options);
}
