// The console's own commands: an input line that starts with "/" is one of
// them and never goes to the engine's shell; every other line does.
//   /bans [page]                 the list, 20 entries a page
//   /bans find <address>         the entries that ban an address
//   /ban <client id | address | range> [duration] [reason...] [confirm]
//   /unban <index | address | range>
//   /reloadbans                  read the list file again now
//   /help                        these commands
// Command names ignore letter case. A duration is "90s", "30m", "2h", "7d"
// or "0" (for ever; also when none is given), so a reason cannot start with
// a digit. A trailing "confirm" confirms a ban that holds 127.0.0.1.
// An unknown or malformed "/" line gives a CommandUsage with one line that
// says what is wrong and how the command is written.
// Pure functions and plain values; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "admin/BanList.h"

namespace admin {

inline constexpr size_t kBansPageSize = 20;

struct ShellLine {};  // not a console command: the line goes to the engine's shell

struct BansListCommand {
  size_t page = 1;  // from 1
};

struct BansFindCommand {
  std::string address;  // as typed, a checked a.b.c.d
  int32_t octets[4] = {};
};

struct BanTargetCommand {
  bool byClientId = false;
  int32_t clientId = 0;  // when byClientId: the caller takes its captured address
  std::string target;    // the address or range as typed (when not byClientId)
  BanEntry box;          // its box (when not byClientId)
  int64_t seconds = 0;   // 0: permanent
  std::string reason;    // as typed, may be empty
  bool confirmed = false;
};

struct UnbanCommand {
  size_t index = 0;    // from 1; 0 when an address or range was given
  std::string target;  // the address or range as typed
  BanEntry box;
};

struct ReloadBansCommand {};
struct HelpCommand {};

struct CommandUsage {
  std::string text;  // one console line
};

using ConsoleCommand = std::variant<ShellLine, BansListCommand, BansFindCommand, BanTargetCommand, UnbanCommand,
                                    ReloadBansCommand, HelpCommand, CommandUsage>;

ConsoleCommand ParseConsoleCommand(std::string_view line);

// "a.b.c.d" with four numbers 0 to 255 (digits only) as the loader's entry.
std::optional<BanEntry> ParseAddressText(std::string_view text);
// "a.b.c.d" or "a.b.c.d-e.f.g.h" as the loader's entry.
std::optional<BanEntry> ParseAddressOrRange(std::string_view text);

// The help's lines, one per command.
std::vector<std::string> ConsoleCommandHelp();

}  // namespace admin
