// The -service command line of the Windows program, read into a value, and
// the command line the service manager is given to start the program with:
//   kormserv -service install [NAME] [start options...]
//   kormserv -service uninstall [NAME]
//   kormserv -service run NAME FOLDER [start options...]   (the manager's start)
// "-service" must be the first argument and the action follows it; letter
// case does not matter in either. NAME defaults to "KORMServ"; an argument
// after the action that does not begin with '-' is the name. The start
// options are those of -headless (see CommandLine.h) and are checked when
// the service is installed, since nobody reads the warnings of a service
// that the system starts: an error, a skipped argument, or a switch that
// starts no server (-check, -help, --version) refuses the install.
// `run` takes the folder the service was installed from, because a service
// is started in the system's own folder and must move to its own.
// Pure functions and value types; any thread; nothing is printed here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace config {

enum class ServiceAction { kNone, kInstall, kUninstall, kRun };

struct ServiceRequest {
  ServiceAction action = ServiceAction::kNone;  // kNone: no -service first
  std::string name;
  std::string folder;                // kRun only
  std::vector<std::string> options;  // the start options, as given
  std::string error;                 // why the request cannot be carried out

  // "-service" came first: the request is the service's, even a wrong one,
  // never a server start.
  bool IsServiceCommand() const { return action != ServiceAction::kNone || !error.empty(); }
  bool operator==(const ServiceRequest&) const = default;
};

inline constexpr std::string_view kDefaultServiceName = "KORMServ";

// Reads args[1..]; args[0] is the program.
ServiceRequest ParseServiceCommand(const std::vector<std::string>& args);

// One argument written so that the Microsoft C run-time's splitting of a
// command line gives it back unchanged: as it is when it holds no blank,
// tab, line break or double quote and is not empty; else in double quotes,
// with a quote inside written \" and the backslashes before a quote (also
// the closing one) doubled.
std::string QuoteWindowsArgument(std::string_view argument);

// The service's command line: the program's path (always quoted: the
// manager reads an unquoted path with blanks as the shortest one that
// exists), then -service run NAME FOLDER and the start options.
std::string ServiceCommandLine(std::string_view programPath, const ServiceRequest& install, std::string_view folder);

// The usage lines of -service, to follow UsageText; ending in a line feed.
std::string ServiceUsageText();

}  // namespace config
