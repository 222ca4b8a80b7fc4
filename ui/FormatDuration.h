// The text of a duration as the console window shows it: "%Mm:%Ss" below an
// hour, "%Hh:%Mm:%Ss" below a day, "%Dd:%Hh:%Mm:%Ss" from a day on (hours,
// minutes and seconds two digits at least). Pure function.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// `seconds` below 0 counts as 0 (a wall clock set back must not show
// negative times).
std::string FormatDuration(int64_t seconds);

}  // namespace ui
