/*
 * Reads the local wall clock and the system seconds count, and splits a seconds-since-1970 stamp
 * into local calendar fields.
 */
#include "platform/os/WallClock.h"

#include <windows.h>

#include <ctime>

namespace platform {

LocalTime LocalTimeNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  LocalTime out;
  out.year = now.wYear;
  out.month = now.wMonth;
  out.day = now.wDay;
  out.hour = now.wHour;
  out.minute = now.wMinute;
  out.second = now.wSecond;
  out.milliseconds = now.wMilliseconds;
  out.dayOfWeek = now.wDayOfWeek;
  return out;
}

LocalTime ToLocalTime(int64_t secondsSince1970) {
  const auto stamp = static_cast<__time64_t>(secondsSince1970);
  tm parts{};
  // A stamp the runtime cannot convert gives a default-constructed LocalTime.
  if (_localtime64_s(&parts, &stamp) != 0) return {};
  LocalTime out;
  // tm counts years from 1900 and months from 0, so both are shifted to calendar values;
  // milliseconds keep their default because tm has none.
  out.year = parts.tm_year + 1900;
  out.month = parts.tm_mon + 1;
  out.day = parts.tm_mday;
  out.hour = parts.tm_hour;
  out.minute = parts.tm_min;
  out.second = parts.tm_sec;
  out.dayOfWeek = parts.tm_wday;
  return out;
}

int64_t SystemWallClock::NowSeconds() { return static_cast<int64_t>(_time64(nullptr)); }

}  // namespace platform
