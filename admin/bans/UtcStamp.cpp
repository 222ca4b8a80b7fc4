/*
 * Converts between seconds since 1970 and "YYYY-MM-DDThh:mm:ssZ" stamps using day counts computed
 * in 400-year eras. Parsing first checks the fixed layout and the field ranges. It then turns the
 * date back through CivilFromDays, so a day past its month's end is refused.
 */
#include "admin/bans/UtcStamp.h"

#include <cstdio>

namespace admin {
namespace {

constexpr int64_t kDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (the civil-calendar
// arithmetic in 400-year eras, valid for every year used here).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // The year is counted from March, so February and its leap day come last. For 1970-01-01, y is
  // 1969 and doy is 306.
  y -= m <= 2;
  // The era is rounded down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years. For 1970-01-01, era 4 and doe 135080 give 584388 +
  // 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year, month, day;
};

Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the civil year after the March-based one.
  return {yoe + era * 400 + (month <= 2), month, day};
}

// `count` decimal digits, nothing else.
std::optional<int64_t> Digits(std::string_view text, size_t at, size_t count) {
  // Callers keep at+count within the text; ParseUtcStamp has already checked that its size is 20.
  int64_t value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string FormatUtcStamp(int64_t seconds) {
  // The division rounds down, so -1 gives day -1 with inDay 86399, which is 1969-12-31T23:59:59Z.
  const int64_t days = (seconds >= 0 ? seconds : seconds - (kDay - 1)) / kDay;
  const int64_t inDay = seconds - days * kDay;
  const Civil c = CivilFromDays(days);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(c.year),
                static_cast<long long>(c.month), static_cast<long long>(c.day), static_cast<long long>(inDay / 3600),
                static_cast<long long>(inDay / 60 % 60), static_cast<long long>(inDay % 60));
  return text;
}

std::optional<int64_t> ParseUtcStamp(std::string_view t) {
  // Each separator must sit at its fixed position.
  if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != 'Z') {
    return std::nullopt;
  }
  const auto year = Digits(t, 0, 4), month = Digits(t, 5, 2), day = Digits(t, 8, 2);
  const auto hour = Digits(t, 11, 2), minute = Digits(t, 14, 2), second = Digits(t, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // Hour 24 and second 60 are refused.
  if (*month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  const int64_t days = DaysFromCivil(*year, *month, *day);
  // A day past the month's end (31 April) lands in the next month.
  const Civil back = CivilFromDays(days);
  // "2026-04-31" converts back to month 5, day 1, so it is refused.
  if (back.month != *month || back.day != *day) return std::nullopt;
  return days * kDay + *hour * 3600 + *minute * 60 + *second;
}

}  // namespace admin
