/*
 * Builds the text of one admin-log line for an action on a target. It passes that text, with the
 * action's word and the time, to FormatAdminLogLine, which adds the time stamp.
 */
#include "admin/bans/AdminAction.h"

#include "admin/FileSafeName.h"

namespace admin {

std::string_view AdminActionText(AdminAction action) {
  switch (action) {
    case AdminAction::kKick:
      return "kick";
    case AdminAction::kBan:
      return "ban";
    case AdminAction::kUnban:
      return "unban";
    case AdminAction::kExpiry:
      return "expiry";
    case AdminAction::kReload:
      return "reload";
    case AdminAction::kShellBan:
      return "shell ban";
  }
  return "?";
}

std::string FormatAdminActionLine(const LocalTime& when, AdminAction action, std::string_view who,
                                  const AdminTarget& target, std::string_view detail) {
  std::string text = "by " + FileSafeName(who) + " - ";
  std::string aim;
  // Joins the known pieces with single blanks and skips empty ones: client 3, name "Bob" and no
  // address give client 3 "Bob", and when nothing is known the target is "-".
  const auto add = [&aim](const std::string& piece) {
    if (piece.empty()) return;
    if (!aim.empty()) aim += ' ';
    aim += piece;
  };
  if (target.clientId) add("client " + std::to_string(*target.clientId));
  if (!target.name.empty()) add("\"" + FileSafeName(target.name) + "\"");
  add(FileSafeName(target.address));
  text += aim.empty() ? "-" : aim;
  if (!detail.empty()) text.append(" - ").append(FileSafeName(detail));
  return FormatAdminLogLine(when, AdminActionText(action), text);
}

}  // namespace admin
