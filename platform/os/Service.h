// The system's service manager: registering the program as a service that
// starts with the system, removing it, and running as one. Windows only;
// elsewhere every call fails with a reason that says so (Linux runs the
// program from a systemd unit instead).
//
// A service runs without a console: RunAsService points the standard
// output and error at a log file, the input at nothing, and turns the
// manager's stop and shut-down into the same stop request as the console's
// Ctrl+C (StopSignals), so the server stops the way the operator stops it.
// One RunAsService per process; it blocks the calling (main) thread, and
// `body` runs on a thread of the service manager's.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct ServiceDefinition {
  std::string name;         // the key: what `sc start NAME` takes
  std::string displayName;  // what lists of services show
  std::string description;  // the longer text beside it
  std::string commandLine;  // program path and arguments, quoted
  // After a failure (a crash or a non-zero exit status) the manager starts
  // the service again after this delay; the count of failures starts anew
  // after `resetSeconds` without one.
  int restartDelayMs = 5000;
  int resetSeconds = 24 * 60 * 60;
};

// The process's working folder, in the form the system's own calls take
// (the ANSI code page's bytes on Windows); empty when it cannot be read.
std::string CurrentFolder();

// Registers the service to start with the system, with its recovery
// actions. False with `error` filled ("file:line: reason") when it cannot.
bool InstallService(const ServiceDefinition& service, std::string& error);

// Stops the service if it runs (waiting up to `stopWaitMs` for its stop)
// and removes it. False with `error` filled when it cannot.
bool UninstallService(const std::string& name, int stopWaitMs, std::string& error);

// What the service's body can tell the manager while it runs.
class ServiceStatus {
 public:
  virtual ~ServiceStatus() = default;
  // Shown as the service's description (the only free text a service has).
  virtual void SetDescription(const std::string& text) = 0;
};

// Runs `body` as the service `name`: moves to `folder`, appends the
// standard output and error to `logFile` there, reports the service as
// running, and when `body` returns reports it stopped with body's result as
// its exit status (non-zero counts as a failure, so the recovery actions
// apply). Returns body's result, or -1 with `error` filled when the program
// was not started by the service manager or could not set up.
int RunAsService(const std::string& name, const std::string& folder, const std::string& logFile,
                 const std::function<int(ServiceStatus&)>& body, std::string& error);

}  // namespace platform
