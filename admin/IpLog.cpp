#include "admin/IpLog.h"

#include <cstdio>

#include "admin/BanList.h"
#include "admin/FileSafeName.h"

namespace admin {

std::string FormatIpLogHead(const LocalTime& t, std::string_view address, std::string_view name) {
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "\n*%02d:%02d:%02d - %02d.%02d.%d* - ", t.hour, t.minute, t.second, t.day,
                t.month, t.year);
  std::string head(stamp);
  head.append(address).append(" - ").append(FileSafeName(name));
  return head;
}

std::string FormatIpLogEntry(const LocalTime& t, std::string_view address, std::string_view name, bool kicked) {
  std::string entry = FormatIpLogHead(t, address, name);
  if (kicked) entry.append(kAutokickedSuffix);
  return entry;
}

bool AppendIpLogEntry(std::string_view path, std::string_view entry) {
  platform::TextFileAppender file;
  if (!file.Open(path)) return false;
  const bool written = file.Write(entry);
  return file.Close() && written;
}

ConnectionLogResult RecordConnection(std::string_view logPath, ConnectionSlot& slot, std::string_view name,
                                     const CIPControl& banList, const std::function<bool()>& kick) {
  ConnectionLogResult result;
  IpLogWriter log;
  const bool open = log.Open(logPath);
  bool ok = open && log.WriteHead(slot.connectTime, slot.Address(), name);
  // A log that cannot be written must not let a banned client play.
  if (banList.IsBanned(slot.octets) && kick && kick()) {
    result.kicked = true;
    if (open) ok = log.WriteKicked() && ok;
  }
  result.logged = open && log.Close() && ok;
  slot.pendingLog = 0;
  return result;
}

}  // namespace admin
