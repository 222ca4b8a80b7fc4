// The start's command line, read once into StartOptions and handed down to
// whatever needs an option (the mode choice, the engine loader, the start
// sequence, the check mode), so that every option follows one grammar:
//   - option names are compared without regard to case;
//   - the switches -check, -headless, -help (--help, -h) and --version
//     (-version) take no value;
//   - -config, -port, -name, -engine, -record and -hang-exit take the next argument as
//     their value, whatever it looks like: a value is never read as an
//     option, so "-name -headless" names the session "-headless";
//   - -config, -name or -engine in the last position has no value and is
//     ignored (with a warning); -port or -record there is an error;
//   - any other argument is skipped alone, with a warning naming it;
//   - when an option is given more than once, the last occurrence wins.
// A -port value must be a decimal number from 1 to 65535, a -hang-exit value
// one from 0 to 86400 and a -record value a file name: anything else makes the command line unusable (`error`), so
// the program stops before it starts anything instead of hosting somewhere
// the operator did not ask for.
// Pure functions and a value type; any thread; nothing is printed here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/GameOptions.h"

namespace config {

struct StartOptions {
  bool check = false;     // -check
  bool headless = false;  // -headless
  bool help = false;      // -help, --help, -h: print the usage and stop
  bool version = false;   // --version, -version: print the version and stop
  // -config: the configuration to load instead of asking; empty when absent
  // (an empty value counts as absent).
  std::string config;
  // -port, checked to be 1..65535; applied over the file's port.
  std::optional<uint16_t> port;
  // -name, as written; applied over the file's session name (cut to fit).
  std::optional<std::string> name;
  std::string engine;  // -engine: the engine library's path; empty: the default
  std::string record;  // -record (check mode): where to write the record; empty: nowhere
  // -hang-exit (headless): seconds without a completed update pass after
  // which the program ends with kHangExitStatus; 0: never.
  uint32_t hangExitSeconds = 60;

  // One text per argument that was skipped, naming it; the program goes on.
  std::vector<std::string> warnings;
  // Why the command line cannot be used, naming the value; empty when it can.
  // The last fault found wins, like the last occurrence of an option.
  std::string error;

  bool operator==(const StartOptions&) const = default;
};

// The exit status of a headless program whose engine completed no update
// pass for -hang-exit seconds (the others: 0 ok, 1 fatal error, 2 unusable
// command line, 10 to 13 a failed -check).
inline constexpr int kHangExitStatus = 3;
inline constexpr uint32_t kMaxHangExitSeconds = 86400;

// Reads argv[1..argc-1]; argv[0] is the program.
StartOptions ParseCommandLine(int argc, const char* const* argv);
// The same for arguments held as strings, args[0] being the program.
StartOptions ParseCommandLine(const std::vector<std::string>& args);

// Writes -port and -name into the record; nothing else of it changes. The
// name is cut to the record's 63 characters.
void ApplyStartOptions(const StartOptions& options, GameOptions& record);

// A -port value: only decimal digits, 1 to 65535 (leading zeros allowed);
// nothing otherwise. Arbitrarily long digit runs are refused without
// overflowing.
std::optional<uint16_t> ReadPortOption(std::string_view text);

// A decimal number from `min` to `max`: only digits,
// leading zeros allowed; nothing otherwise. The reader behind every
// numeric option; long digit runs are refused without overflowing.
std::optional<uint32_t> ReadNumberOption(std::string_view text, uint32_t min, uint32_t max);

// The usage text printed by -help, ending in a line feed.
std::string UsageText();

}  // namespace config
