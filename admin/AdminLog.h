// The admin log "ADMINLOG.txt": an append-only text file in the working
// folder, one line per event an operator should find later, CR LF on disk.
// Each line is opened, written whole and closed on its own, like the
// entries of IPLOG.txt, so a rename (log rotation) needs no signal and a
// process that ends at once leaves no line cut:
//   "yyyy-mm-dd hh:mm:ss - <kind> - <text>"
// local time; <kind> is one word naming the event ("hang": the engine
// completed no update pass for too long, and the program ended); <text>
// says what happened, in one line.
// Pure formatting plus one append; any thread, one writer at a time.
#pragma once

#include <string>
#include <string_view>

#include "admin/PlayerInfo.h"
#include "platform/os/FileSystem.h"

namespace admin {

inline constexpr std::string_view kAdminLogFileName = "ADMINLOG.txt";

// The line without its line end; line breaks in `text` become blanks.
std::string FormatAdminLogLine(const LocalTime& time, std::string_view kind, std::string_view text);

// Appends `line` and a line end through `files`; false when the file cannot
// be opened or written.
bool AppendAdminLogLine(platform::FileSystem& files, std::string_view path, std::string_view line);
// The same on the disk (the working folder for a relative path).
bool AppendAdminLogLine(std::string_view path, std::string_view line);

}  // namespace admin
