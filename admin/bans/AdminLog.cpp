/*
 * Formats admin-log lines from a time stamp, the action word, who acted, the target and an
 * optional detail, and appends finished lines through platform::AppendTextFile. The target part is
 * built from the known pieces joined by blanks, or "-" when none is known.
 */
#include "admin/bans/AdminLog.h"

#include <cstdio>

#include "admin/FileSafeName.h"
#include "platform/os/TextFile.h"

namespace admin {

std::string_view AdminActionText(AdminAction action) {
  switch (action) {
    case AdminAction::kKick: return "kick";
    case AdminAction::kBan: return "ban";
    case AdminAction::kUnban: return "unban";
    case AdminAction::kExpiry: return "expiry";
    case AdminAction::kReload: return "reload";
    case AdminAction::kShellBan: return "shell ban";
  }
  return "?";
}

std::string AdminLogStamp(const LocalTime& t) {
  char stamp[96];
  // The leading LF makes each line begin with its own line end; %02d pads 9 to 09, while the year
  // is printed unpadded.
  std::snprintf(stamp, sizeof stamp, "\n*%02d:%02d:%02d - %02d.%02d.%d* - ", t.hour, t.minute, t.second, t.day,
                t.month, t.year);
  return stamp;
}

std::string FormatAdminLogLine(const LocalTime& when, AdminAction action, std::string_view who,
                               const AdminTarget& target, std::string_view detail) {
  std::string line = AdminLogStamp(when);
  line.append(AdminActionText(action)).append(" - by ").append(FileSafeName(who)).append(" - ");
  std::string aim;
  const auto add = [&aim](const std::string& piece) {
    if (piece.empty()) return;
    if (!aim.empty()) aim += ' ';
    aim += piece;
  };
  if (target.clientId) add("client " + std::to_string(*target.clientId));
  if (!target.name.empty()) add("\"" + FileSafeName(target.name) + "\"");
  // Each user-given piece goes through FileSafeName, so control bytes cannot break the one-line
  // form.
  add(FileSafeName(target.address));
  line += aim.empty() ? "-" : aim;
  if (!detail.empty()) line.append(" - ").append(FileSafeName(detail));
  return line;
}

bool AppendAdminLogLine(std::string_view path, std::string_view line) { return platform::AppendTextFile(path, line); }

}  // namespace admin
