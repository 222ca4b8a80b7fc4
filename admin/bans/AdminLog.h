// The admin log "ADMINLOG.txt": one line per action an operator or the game
// takes on players and bans, in the style of IPLOG.txt (CR LF on disk, each
// line starting with its line end, the file opened, appended to and closed
// per line):
//   "\n*hh:mm:ss - dd.mm.yyyy* - <action> - by <who> - <target>[ - <detail>]"
// e.g. "*10:00:00 - 17.12.2026* - ban - by window - client 3 \"Bob\" 10.0.0.7 - 30m: griefing".
// Who is "window", "headless input", "shell", later "remote <address>";
// the target names what of client id, name and address is known ("-" when
// nothing); names, reasons and who keep their bytes except control bytes,
// which become blanks (FileSafeName). Time is local, as the caller read it.
//
// Formatting and writing are apart so that other lines (a hang report) go
// through the same writer. Stateless functions, any thread; lines appended
// from two threads at once may interleave only as whole lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "admin/PlayerInfo.h"

namespace admin {

inline constexpr std::string_view kAdminLogFileName = "ADMINLOG.txt";

enum class AdminAction { kKick, kBan, kUnban, kExpiry, kReload, kShellBan };

std::string_view AdminActionText(AdminAction action);  // "kick", ..., "shell ban"

struct AdminTarget {
  std::optional<int32_t> clientId;
  std::string name;     // empty when unknown
  std::string address;  // address or range; empty when unknown
};

// "\n*hh:mm:ss - dd.mm.yyyy* - " for the time.
std::string AdminLogStamp(const LocalTime& when);

std::string FormatAdminLogLine(const LocalTime& when, AdminAction action, std::string_view who,
                               const AdminTarget& target, std::string_view detail);

// Appends a finished line (written with every LF as CR LF); false when the
// file cannot be opened or written.
bool AppendAdminLogLine(std::string_view path, std::string_view line);

}  // namespace admin
