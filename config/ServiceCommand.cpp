/*
 * Reads the -service arguments into a ServiceRequest, checking the name, and checking the start
 * options by passing them through the ordinary command-line parser. Parsing stops at the first
 * problem and returns the request with error set, keeping whatever was read before it.
 * QuoteWindowsArgument and ServiceCommandLine build the line the service manager runs, in the "run
 * NAME FOLDER options" shape that ParseServiceCommand reads back.
 */
#include "config/ServiceCommand.h"

#include "config/CommandLine.h"
#include "platform/os/NoCase.h"

namespace config {

namespace {

// Adds no escaping; it only frames text inside messages.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The service manager refuses names with slashes, and longer than 256.
std::string CheckName(std::string_view name) {
  if (name.empty()) return "a service name cannot be empty";
  // The size counts bytes, not characters.
  if (name.size() > 256) return "a service name has at most 256 characters";
  if (name.find_first_of("/\\") != std::string_view::npos) {
    return "invalid service name " + Quoted(name) + ": it cannot hold / or \\";
  }
  return {};
}

// The start options of an install, read as the service will read them.
std::string CheckStartOptions(const std::vector<std::string>& options) {
  // A program word goes first because ParseCommandLine reads an argument list whose first entry is
  // the program, like the args read here.
  std::vector<std::string> args{"kormserv"};
  args.insert(args.end(), options.begin(), options.end());
  const StartOptions read = ParseCommandLine(args);
  if (!read.error.empty()) return read.error;
  // Only the first warning is reported.
  if (!read.warnings.empty()) return read.warnings.front() + ": a service is started with no one to read warnings";
  if (read.check || read.help || read.version) {
    return "-check, -help and --version start no server: a service takes the options of -headless";
  }
  return {};
}

// The whole word must match, in any letter case, so "INSTALL" works but "inst" does not.
ServiceAction ReadAction(std::string_view word) {
  if (platform::EqualsNoCase(word, "install")) return ServiceAction::kInstall;
  if (platform::EqualsNoCase(word, "uninstall")) return ServiceAction::kUninstall;
  if (platform::EqualsNoCase(word, "run")) return ServiceAction::kRun;
  return ServiceAction::kNone;
}

}  // namespace

ServiceRequest ParseServiceCommand(const std::vector<std::string>& args) {
  ServiceRequest request;
  // Without "-service" as args[1], the request keeps kNone and no error, so IsServiceCommand is
  // false and the caller goes on to a normal start.
  if (args.size() < 2 || !platform::EqualsNoCase(args[1], "-service")) return request;
  // fail stores the reason and returns a copy of the request as it stands, so the action and name
  // already read stay set.
  const auto fail = [&request](std::string why) {
    request.error = std::move(why);
    return request;
  };
  if (args.size() < 3) return fail("-service needs install, uninstall or run");
  request.action = ReadAction(args[2]);
  if (request.action == ServiceAction::kNone) {
    return fail("unknown -service action " + Quoted(args[2]) + ": install, uninstall or run");
  }
  // next is the index of the first start option.
  size_t next = 3;
  if (request.action == ServiceAction::kRun) {
    // Written by the install, read by the service manager's start.
    if (args.size() < 5) return fail("-service run needs the service's name and folder");
    request.name = args[3];
    request.folder = args[4];
    next = 5;
    if (request.folder.empty()) return fail("-service run needs the service's folder");
  } else if (next < args.size() && !args[next].starts_with("-")) {
    request.name = args[next++];
  } else {
    request.name = kDefaultServiceName;
  }
  if (std::string why = CheckName(request.name); !why.empty()) return fail(std::move(why));
  request.options.assign(args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
  if (request.action == ServiceAction::kUninstall && !request.options.empty()) {
    return fail("-service uninstall takes only the service's name, not " + Quoted(request.options.front()));
  }
  // run checks its options again here, so an invalid start option also refuses a run.
  if (std::string why = CheckStartOptions(request.options); !why.empty()) return fail(std::move(why));
  return request;
}

std::string QuoteWindowsArgument(std::string_view argument) {
  // An empty argument is quoted as "" so that splitting does not drop it.
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    return std::string(argument);
  }
  std::string out = "\"";
  // Backslashes are only counted until the next character shows whether a quote follows them.
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are plain characters unless a quote follows them.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, '\\');
  out.push_back('"');
  return out;
}

std::string ServiceCommandLine(std::string_view programPath, const ServiceRequest& install, std::string_view folder) {
  // The program's own path is read up to the next quote, without escapes;
  // Windows paths hold no quote.
  std::string line = "\"" + std::string(programPath) + "\" -service run";
  // Name first, then folder, matching the args[3] and args[4] that ParseServiceCommand reads for
  // run.
  for (std::string_view arg : {std::string_view(install.name), folder}) {
    line += ' ';
    line += QuoteWindowsArgument(arg);
  }
  for (const std::string& option : install.options) {
    line += ' ';
    line += QuoteWindowsArgument(option);
  }
  return line;
}

std::string ServiceUsageText() {
  return "\n"
         "as a Windows service (kormserv.exe only):\n"
         "  kormserv -service install [NAME] [-config NAME] [-port N] [-name TEXT] [-engine PATH]\n"
         "      [-hang-exit SECONDS]\n"
         "      registers the service NAME (default KORMServ), started with the system, that\n"
         "      runs -headless with these options in the current folder, its console lines\n"
         "      appended to SERVICE.log there; restarted 5 s after a failure\n"
         "  kormserv -service uninstall [NAME]\n"
         "      stops and removes the service NAME\n"
         "  exit status 0 when done, 2 for a wrong request, 1 when the system refused it\n";
}

}  // namespace config
