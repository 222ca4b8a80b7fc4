// The console's answers to /bans, /bans find and a ban of 127.0.0.1 without
// "confirm", as lines (no line ends). The time is a parameter, so a test
// fixes it. Reasons and names are shown as the file holds them; the console
// makes control bytes visible when it prints. Pure functions, any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "admin/bans/BanDocument.h"

namespace admin {

// One entry: "#3 10.0.0.5-10.0.0.9 | reason: griefing | by: console |
// at: 2026-12-17T10:00:00Z | ends: in 29m 10s" ("ends: never", "ends: ended";
// an entry without a record shows "-" for reason, by and at).
std::string FormatBanLine(size_t index, const BanDocEntry& entry, int64_t now);

// Page `page` (from 1) of `pageSize` entries under a heading
// "Bans 21-40 of 57 (page 2 of 3):"; "The ban list is empty." or
// "There is no page 4: the ban list has 3 pages." otherwise.
std::vector<std::string> FormatBansPage(const BanDocument& doc, size_t page, int64_t now, size_t pageSize);

// "10.0.0.7 is banned by 2 entries:" with their lines, or
// "10.0.0.7 is not banned." Entries that have ended are not counted.
std::vector<std::string> FormatBansFind(const BanDocument& doc, std::string_view address, const int32_t (&octets)[4],
                                        int64_t now);

// The refusal of a console ban that holds 127.0.0.1 without "confirm".
std::string ConfirmLoopbackText(std::string_view target);
// The same question as the window asks it, with Yes and No to answer.
std::string AskLoopbackText(std::string_view target);

}  // namespace admin
