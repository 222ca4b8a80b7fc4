/*
 * Reads the real-time clock and breaks seconds since 1970 into local calendar fields with
 * localtime_r.
 */
#include "platform/os/WallClock.h"

#include <time.h>

namespace platform {

namespace {

LocalTime FromTm(const tm& parts, int milliseconds) {
  LocalTime out;
  // tm counts years from 1900 and months from 0, so both are shifted here.
  out.year = parts.tm_year + 1900;
  out.month = parts.tm_mon + 1;
  out.day = parts.tm_mday;
  out.hour = parts.tm_hour;
  out.minute = parts.tm_min;
  out.second = parts.tm_sec;
  out.milliseconds = milliseconds;
  out.dayOfWeek = parts.tm_wday;
  return out;
}

LocalTime Breakdown(int64_t seconds, int milliseconds) {
  const auto stamp = static_cast<time_t>(seconds);
  // A value that does not fit time_t, or a failed localtime_r, gives a default LocalTime.
  if (static_cast<int64_t>(stamp) != seconds) return {};
  tm parts{};
  if (localtime_r(&stamp, &parts) == nullptr) return {};
  return FromTm(parts, milliseconds);
}

}  // namespace

LocalTime LocalTimeNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Breakdown(now.tv_sec, static_cast<int>(now.tv_nsec / 1000000));
}

LocalTime ToLocalTime(int64_t secondsSince1970) { return Breakdown(secondsSince1970, 0); }

int64_t SystemWallClock::NowSeconds() { return static_cast<int64_t>(time(nullptr)); }

}  // namespace platform
