/*
 * Splits a non-negative second count into days, hours, minutes and seconds by whole division, then
 * prints the form that starts at the largest nonzero unit.
 */
#include "ui/FormatDuration.h"

#include <cstdio>

namespace ui {

std::string FormatDuration(int64_t seconds) {
  const int64_t s = seconds < 0 ? 0 : seconds;
  const int64_t days = s / 86400;
  // Each unit takes away what the larger unit already counts: 90061 gives days 1, hours 25-24=1,
  // minutes 1501-1500=1 and seconds 90061-90060=1, so "1d:01h:01m:01s".
  const int64_t hours = s / 3600 - days * 24;
  const int64_t minutes = s / 60 - (s / 3600) * 60;
  const int64_t secs = s - (s / 60) * 60;
  char text[64];
  if (days > 0) {
    std::snprintf(text, sizeof text, "%lldd:%02lldh:%02lldm:%02llds", static_cast<long long>(days),
                  static_cast<long long>(hours), static_cast<long long>(minutes), static_cast<long long>(secs));
  } else if (hours > 0) {
    std::snprintf(text, sizeof text, "%02lldh:%02lldm:%02llds", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(secs));
  } else {
    std::snprintf(text, sizeof text, "%02lldm:%02llds", static_cast<long long>(minutes), static_cast<long long>(secs));
  }
  return text;
}

}  // namespace ui
