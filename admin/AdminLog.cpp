#include "admin/AdminLog.h"

#include <cstdio>

#include "platform/os/FileSystem.h"
#include "platform/os/TextFile.h"

namespace admin {

std::string FormatAdminLogLine(const LocalTime& t, std::string_view kind, std::string_view text) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d - ", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  std::string line(stamp);
  line.append(kind).append(" - ");
  // One event, one line: a break inside the text would start a false entry.
  for (char c : text) line += (c == '\r' || c == '\n') ? ' ' : c;
  return line;
}

bool AppendAdminLogLine(platform::FileSystem& files, std::string_view path, std::string_view line) {
  std::string whole(line);
  whole += '\n';  // stored as CR LF
  return platform::AppendTextFile(files, path, whole);
}

bool AppendAdminLogLine(std::string_view path, std::string_view line) {
  return AppendAdminLogLine(platform::FileSystem::Default(), path, line);
}

}  // namespace admin
