// kormserv -service install | uninstall | run: the program as a Windows
// service. The install writes the service's command line (ServiceCommand.h)
// with the folder it was made in; the manager's start runs -service run,
// which is the headless server in that folder with its console lines in
// "SERVICE.log" there and the player count in the service's description.
#include <iostream>

#include "app/Modes.h"
#include "app/WinServiceFrontEnd.h"
#include "config/ServiceCommand.h"
#include "platform/frontend/headless/HeadlessFrontEnd.h"
#include "platform/os/Process.h"
#include "platform/os/Service.h"

namespace {

// What a service's stop may take before uninstall removes it all the same.
constexpr int kStopWaitMs = 30'000;
constexpr const char* kServiceLog = "SERVICE.log";

std::string DisplayName(const std::string& name) {
  return name == config::kDefaultServiceName ? std::string(config::kDefaultServiceName)
                                             : std::string(config::kDefaultServiceName) + " " + name;
}

std::string DescriptionBase(const std::string& folder) { return "Kormoth 2 dedicated server in " + folder; }

int Install(const config::ServiceRequest& request, std::ostream& out, std::ostream& err) {
  const std::string folder = platform::CurrentFolder();
  const std::string program = platform::ExecutablePath();
  if (folder.empty() || program.empty()) {
    err << "kormserv: service " << request.name << ": cannot tell the program's path or the current folder\n";
    return 1;
  }
  platform::ServiceDefinition service;
  service.name = request.name;
  service.displayName = DisplayName(request.name);
  service.description = DescriptionBase(folder);
  service.commandLine = config::ServiceCommandLine(program, request, folder);
  std::string error;
  if (!platform::InstallService(service, error)) {
    err << "kormserv: " << error << '\n';
    return 1;
  }
  out << "Service " << request.name << " installed: " << service.commandLine << "\n"
      << "Its console lines go to " << folder << "\\" << kServiceLog << "; start it with: sc start "
      << config::QuoteWindowsArgument(request.name) << '\n';
  return 0;
}

int Run(const config::ServiceRequest& request) {
  std::vector<std::string> args{"kormserv"};
  args.insert(args.end(), request.options.begin(), request.options.end());
  const config::StartOptions options = config::ParseCommandLine(args);
  const std::string base = DescriptionBase(request.folder);
  std::string error;
  const int status = platform::RunAsService(
      request.name, request.folder, kServiceLog,
      [&](platform::ServiceStatus& service) {
        const int result = RunHeadlessMode(
            options, [&service, &base](window::WindowSystem&, std::unique_ptr<window::HeadlessFrontEnd> streams) {
              return std::make_unique<app::WinServiceFrontEnd>(
                  std::move(streams), [&service, &base](const std::string& players) {
                    service.SetDescription(app::ServiceStatusText(base, players));
                  });
            });
        service.SetDescription(base);  // no players while it is stopped
        return result;
      },
      error);
  if (status < 0) {
    std::cerr << "kormserv: " << error << '\n';
    return 1;
  }
  return status;
}

}  // namespace

int RunServiceCommand(const config::ServiceRequest& request, std::ostream& out, std::ostream& err) {
  if (!request.error.empty()) {
    err << "kormserv: " << request.error << "\n(kormserv -help prints the usage)\n";
    return 2;
  }
  switch (request.action) {
    case config::ServiceAction::kInstall:
      return Install(request, out, err);
    case config::ServiceAction::kUninstall: {
      std::string error;
      if (!platform::UninstallService(request.name, kStopWaitMs, error)) {
        err << "kormserv: " << error << '\n';
        return 1;
      }
      out << "Service " << request.name << " removed.\n";
      return 0;
    }
    case config::ServiceAction::kRun:
      return Run(request);
    case config::ServiceAction::kNone:
      break;
  }
  return 2;
}
