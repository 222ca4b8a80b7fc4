#include "admin/bans/BanDuration.h"

namespace admin {

std::optional<int64_t> ParseBanDuration(std::string_view text) {
  if (text == "0") return 0;
  if (text.size() < 2 || text.size() > 12) return std::nullopt;
  int64_t unit = 0;
  switch (text.back()) {
    case 's':
    case 'S':
      unit = 1;
      break;
    case 'm':
    case 'M':
      unit = 60;
      break;
    case 'h':
    case 'H':
      unit = 3600;
      break;
    case 'd':
    case 'D':
      unit = 86400;
      break;
    default:
      return std::nullopt;
  }
  int64_t count = 0;
  for (char c : text.substr(0, text.size() - 1)) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + (c - '0');  // at most 11 digits: no overflow
  }
  if (count == 0 || count > kLongestBanSeconds / unit) return std::nullopt;
  return count * unit;
}

std::string FormatTimeLeft(int64_t seconds) {
  if (seconds <= 0) return "0s";
  const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  const auto two = [](int64_t big, const char* bigUnit, int64_t small, const char* smallUnit) {
    std::string out = std::to_string(big) + bigUnit;
    if (small > 0) out += " " + std::to_string(small) + smallUnit;
    return out;
  };
  if (days > 0) return two(days, "d", hours, "h");
  if (hours > 0) return two(hours, "h", minutes, "m");
  if (minutes > 0) return two(minutes, "m", secs, "s");
  return std::to_string(secs) + "s";
}

}  // namespace admin
