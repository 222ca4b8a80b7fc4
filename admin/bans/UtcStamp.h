// Moments written as UTC stamps "2026-12-17T10:00:00Z" (ISO 8601, seconds,
// the Z for UTC), so a ban's times mean the same whatever the machine's time
// zone or a change of daylight saving time. Pure functions, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace admin {

// Seconds since 1970-01-01T00:00:00Z as a stamp; years 0 to 9999.
std::string FormatUtcStamp(int64_t secondsSince1970);

// The stamp's moment; nullopt unless the text is exactly
// "YYYY-MM-DDThh:mm:ssZ" with a real date and time (leap seconds are not).
std::optional<int64_t> ParseUtcStamp(std::string_view text);

}  // namespace admin
