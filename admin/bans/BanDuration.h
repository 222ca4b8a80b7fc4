// Ban lengths as the console takes them ("90s", "30m", "2h", "7d"; "0" for
// a ban without end) and the time left as the console shows it. Pure
// functions, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace admin {

// The longest ban with an end: 100 years (a longer one is "0", for ever).
inline constexpr int64_t kLongestBanSeconds = int64_t{36500} * 86400;

// Seconds of a duration: digits and one unit s, m, h or d (letter case
// ignored), or "0" alone for a permanent ban (0 seconds). nullopt for
// anything else, a 0 with a unit ("0m", a ban that would have ended
// already) or more than kLongestBanSeconds.
std::optional<int64_t> ParseBanDuration(std::string_view text);

// The time left of a ban, in its two largest units: "45s", "29m 10s",
// "2h 5m", "6d 23h". Zero or less gives "0s".
std::string FormatTimeLeft(int64_t seconds);

}  // namespace admin
