/*
 * Turns argv into a StartOptions value by scanning the arguments left to right: switches set
 * flags, names in kValueOptions consume the next argument through their setter, and anything else
 * adds a warning. Setters check their values through ReadNumberOption and store any fault in error
 * instead of stopping, so later arguments are still read and a later fault overwrites an earlier
 * one. The vector overload builds a null-terminated argv and reuses the same scan.
 * ApplyStartOptions then copies only the port and the name into a GameOptions record.
 */
#include "config/CommandLine.h"

#include <cctype>

#include "platform/os/NoCase.h"

namespace config {

namespace {

// Wraps the text in double quotes for messages that name a rejected argument; quotes inside the
// text are not escaped.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// What a recognised option does with its value (the argument after it).
using ValueSetter = void (*)(StartOptions&, std::string_view);

// One row of the value-option table: the name, matched without regard to case; the setter run on
// the next argument; and the text used when that argument is missing.
struct ValueOption {
  std::string_view name;
  ValueSetter set;
  // What the option needs, when its missing in the last position is an
  // error; empty when it is only warned about.
  std::string_view needs;
};

std::string Needs(std::string_view name, std::string_view what) {
  return std::string(name) + " needs " + std::string(what);
}

// On a bad value any earlier port stays in place, but error is set, and that makes the command
// line unusable anyway.
void SetPort(StartOptions& o, std::string_view v) {
  if (const std::optional<uint16_t> port = ReadPortOption(v)) {
    o.port = port;
  } else {
    o.error = "invalid -port value " + Quoted(v) + ": a port is a number from 1 to 65535";
  }
}

void SetHangExit(StartOptions& o, std::string_view v) {
  // 0 is accepted and means never; for example "90" gives 90, while "86401" is refused.
  if (const std::optional<uint32_t> seconds = ReadNumberOption(v, 0, kMaxHangExitSeconds)) {
    o.hangExitSeconds = *seconds;
  } else {
    o.error = "invalid -hang-exit value " + Quoted(v) + ": a number of seconds from 0 (never) to " +
              std::to_string(kMaxHangExitSeconds);
  }
}

void SetRecord(StartOptions& o, std::string_view v) {
  // An explicit empty argument is an error here, unlike -config, whose empty value counts as
  // absent.
  if (v.empty())
    o.error = Needs("-record", "a file name");
  else
    o.record = v;
}

// Searched linearly, and the names are distinct, so the order of the rows does not matter;
// -config, -name and -engine have empty needs, so in the last position they only warn.
constexpr ValueOption kValueOptions[] = {
    {"-config", [](StartOptions& o, std::string_view v) { o.config = v; }, {}},
    {"-port", SetPort, "a port number"},
    {"-name", [](StartOptions& o, std::string_view v) { o.name = std::string(v); }, {}},
    {"-engine", [](StartOptions& o, std::string_view v) { o.engine = v; }, {}},
    {"-record", SetRecord, "a file name"},
    {"-hang-exit", SetHangExit, "a number of seconds"},
};

const ValueOption* FindValueOption(std::string_view arg) {
  for (const ValueOption& option : kValueOptions) {
    if (platform::EqualsNoCase(arg, option.name)) return &option;
  }
  return nullptr;
}

bool IsAnyOf(std::string_view arg, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (platform::EqualsNoCase(arg, name)) return true;
  }
  return false;
}

}  // namespace

StartOptions ParseCommandLine(int argc, const char* const* argv) {
  StartOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Switches are tested before the value table, and a repeated switch simply sets its flag
    // again.
    if (platform::EqualsNoCase(arg, "-check")) {
      options.check = true;
    } else if (platform::EqualsNoCase(arg, "-headless")) {
      options.headless = true;
    } else if (IsAnyOf(arg, {"-help", "--help", "-h"})) {
      options.help = true;
    } else if (IsAnyOf(arg, {"--version", "-version"})) {
      options.version = true;
    } else if (const ValueOption* option = FindValueOption(arg)) {
      // The next argument is consumed whatever it looks like, so "-port -headless" reports an
      // invalid port rather than turning on headless mode.
      if (i + 1 < argc) {
        option->set(options, argv[++i]);
      } else if (!option->needs.empty()) {
        options.error = Needs(option->name, option->needs);
      } else {
        options.warnings.push_back(std::string(option->name) + " has no value; ignored");
      }
    } else if (!arg.empty() && arg.front() == '-') {
      options.warnings.push_back("unknown option " + Quoted(arg) + " ignored");
    } else {
      options.warnings.push_back("unexpected argument " + Quoted(arg) + " ignored");
    }
  }
  return options;
}

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  // One extra slot holds the terminating null, as in a real argv; args.size() does not count it,
  // and args[0] is skipped as the program name.
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(args.size()), argv.data());
}

void ApplyStartOptions(const StartOptions& options, GameOptions& record) {
  // Options absent from the command line leave the record's values untouched.
  if (options.port) record.SetPort(*options.port);
  if (options.name) record.SetServerName(*options.name);
}

std::optional<uint16_t> ReadPortOption(std::string_view text) {
  const std::optional<uint32_t> value = ReadNumberOption(text, 1, 65535);
  if (!value) return std::nullopt;
  return static_cast<uint16_t>(*value);
}

// Only digits are accepted, so a sign, a space or a hex prefix gives nothing. Checking against max
// after each digit keeps value at most max*10+9, far below uint64 overflow. With max 65535,
// "0065536" fails at its last digit, while "00080" gives 80.
std::optional<uint32_t> ReadNumberOption(std::string_view text, uint32_t min, uint32_t max) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > max) return std::nullopt;  // stops before it could overflow
  }
  // The min check comes last, so leading zeros are allowed; "0" fails only when min is above zero,
  // as it is for a port.
  if (value < min) return std::nullopt;
  return static_cast<uint32_t>(value);
}

std::string UsageText() {
  return "usage:\n"
         "  kormserv [-config NAME] [-port N] [-name TEXT] [-engine PATH]   console window (in a terminal)\n"
         "  kormserv -headless [-config NAME] [-port N] [-name TEXT] [-engine PATH] [-hang-exit SECONDS]\n"
         "  kormserv -check [-config NAME] [-port N] [-name TEXT] [-record FILE]\n"
         "  kormserv -help | --version\n"
         "\n"
         "  -config NAME   the configuration ServerData\\NAME.txt (default: the only one)\n"
         "  -port N        the session's UDP port, 1 to 65535 (default: the configuration's)\n"
         "  -name TEXT     the session name (default: the configuration's)\n"
         "  -engine PATH   the engine library (default: server.so, on Windows\n"
         "                 server.dll, beside kormserv)\n"
         "  -headless      no window: console lines to standard output, commands from\n"
         "                 standard input; SIGINT, SIGTERM, SIGHUP or SIGQUIT stop the server\n"
         "  -hang-exit SECONDS\n"
         "                 with -headless: end the program at once with exit status 3\n"
         "                 when the engine has completed no update pass for SECONDS\n"
         "                 (default 60; 0: never)\n"
         "  -check         check the configuration and print the game options; no server\n"
         "  -record FILE   with -check: write the 2412-byte game options record to FILE\n"
         "  -help, -h      print this text\n"
         "  --version      print the version\n"
         "\n"
         "exit status: 0 stopped cleanly; 1 fatal error; 2 unusable command line;\n"
         "  3 the engine hung (-hang-exit); 10 to 13 the message number of a failed -check\n";
}

}  // namespace config
