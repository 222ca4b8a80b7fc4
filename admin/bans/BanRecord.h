// The record of one ban (who, when, until when, why), kept in the ban list
// file as a comment line directly above the entry's address line:
//   "* ban: by=console; at=2026-12-17T10:00:00Z; until=2026-12-17T10:30:00Z; reason=griefing"
// The line starts with "*", so the ban list's loader reads it as a comment;
// until=never (or no until) is a permanent ban. Times are UTC stamps of
// absolute moments, so a ban made before a stop ends on time after it.
//
// Values come from outside (a typed reason, a player's name): a control byte
// (below 0x20, and 0x7F) becomes a blank, so no value can end the line or
// start another; "%", ";" and "=" are written as "%25", "%3B" and "%3D" and
// read back, so every other byte, 0x80 and above included, round-trips.
// The line is kept within one of the loader's read pieces (510 bytes and
// its line feed): a longer reason is cut, "who" is cut to 64 bytes.
// Unknown fields are skipped when reading, so later fields can be added.
// Plain values and pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace admin {

inline constexpr std::string_view kBanRecordPrefix = "* ban: ";

struct BanRecord {
  std::string by;                // who banned: "console", "window", "shell", ...
  int64_t at = 0;                // when, seconds since 1970 UTC
  std::optional<int64_t> until;  // end (seconds since 1970 UTC); none: permanent
  std::string reason;            // may be empty

  // True once the end has come: at `until` itself the ban no longer holds.
  bool EndedBy(int64_t now) const { return until && now >= *until; }
  bool operator==(const BanRecord&) const = default;
};

// The record line without a line end (at most 510 bytes).
std::string FormatBanRecordLine(const BanRecord& record);

// The record of a line (its line end, CR LF or LF, may be included);
// nullopt when the line is not a record line or its "at" or "until" is not
// a stamp.
std::optional<BanRecord> ParseBanRecordLine(std::string_view line);

// True when the line starts as a record line, readable or not.
bool IsBanRecordLine(std::string_view line);

}  // namespace admin
