/*
 * Builds IP log entries and writes one per captured connection. RecordConnection asks the ban
 * question and tries the kick, then appends the whole entry with or without the kick note and
 * clears the slot's pendingLog.
 */
#include "admin/IpLog.h"

#include <cstdio>

#include "admin/BanList.h"
#include "admin/FileSafeName.h"
#include "platform/os/TextFile.h"

namespace admin {

std::string FormatIpLogHead(const LocalTime& t, std::string_view address, std::string_view name) {
  char stamp[96];
  // The date is written day, month, year, with the year unpadded.
  std::snprintf(stamp, sizeof stamp, "\n*%02d:%02d:%02d - %02d.%02d.%d* - ", t.hour, t.minute, t.second, t.day, t.month,
                t.year);
  std::string head(stamp);
  head.append(address).append(" - ").append(FileSafeName(name));
  return head;
}

std::string FormatIpLogEntry(const LocalTime& t, std::string_view address, std::string_view name, bool kicked) {
  std::string entry = FormatIpLogHead(t, address, name);
  if (kicked) entry.append(kAutokickedSuffix);
  return entry;
}

bool AppendIpLogEntry(platform::FileSystem& files, std::string_view path, std::string_view entry) {
  return platform::AppendTextFile(files, path, entry);
}

ConnectionLogResult RecordConnection(platform::FileSystem& files, std::string_view logPath, ConnectionSlot& slot,
                                     std::string_view name, const BanQuestion& isBanned,
                                     const std::function<bool()>& kick) {
  ConnectionLogResult result;
  // A log that cannot be written must not let a banned client play.
  if (isBanned && isBanned(slot.octets) && kick && kick()) result.kicked = true;
  result.logged =
      AppendIpLogEntry(files, logPath, FormatIpLogEntry(slot.connectTime, slot.Address(), name, result.kicked));
  // Cleared even when the append fails, so the entry is not tried again.
  slot.pendingLog = 0;
  return result;
}

}  // namespace admin
