/*
 * Converts a decimal prefix the way atoi does, but clamps the result so no digit run can overflow.
 */
#include "admin/DecimalText.h"

#include <limits>

namespace admin {

int32_t DecimalPrefixValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Saturate just past the int32 range so long digit runs cannot overflow.
  const int64_t cap = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > cap) magnitude = cap;
  }
  // Capping at 2^31 keeps "-2147483648" exact as the int32 minimum. "99999999999" reaches the cap
  // and returns the maximum, and "-99999999999" returns the minimum.
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace admin
