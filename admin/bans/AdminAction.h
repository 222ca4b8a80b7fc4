// The lines of the admin log (admin/AdminLog.h) for what an operator or the
// game does to players and bans: one line per kick, ban, unban, expiry,
// reload and shell ban, in the log's own form
//   "yyyy-mm-dd hh:mm:ss - <action> - by <who> - <target>[ - <detail>]"
// e.g. "2026-12-17 10:00:00 - ban - by window - client 3 \"Bob\" 10.0.0.7 - 30m: griefing".
// Who is "window", "headless input", "shell", later "remote <address>";
// the target names what of client id, name and address is known ("-" when
// nothing); names, reasons and who keep their bytes except control bytes,
// which become blanks (FileSafeName). Time is local, as the caller read it.
// Stateless functions, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "admin/AdminLog.h"
#include "admin/PlayerInfo.h"

namespace admin {

enum class AdminAction { kKick, kBan, kUnban, kExpiry, kReload, kShellBan };

std::string_view AdminActionText(AdminAction action);  // "kick", ..., "shell ban"

struct AdminTarget {
  std::optional<int32_t> clientId;
  std::string name;     // empty when unknown
  std::string address;  // address or range; empty when unknown
};

// The finished line for AppendAdminLogLine.
std::string FormatAdminActionLine(const LocalTime& when, AdminAction action, std::string_view who,
                                  const AdminTarget& target, std::string_view detail);

}  // namespace admin
