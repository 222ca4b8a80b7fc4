// Checks the ban list file for lines that ban nothing, or less than they
// seem to: an address with a number above 255 ("127.0.0.300"), a mask the
// list does not understand ("10.0.0.0/8" bans 10.0.0.0 alone), a reversed
// range, text that is no address at all. The list is read as CIPControl
// reads it (the same pieces, the same parse); the check only looks closer.
// Comments ("*"), blank lines and the empty address line of a ban whose
// player had no captured connection are not warned about.
// Pure apart from reading the file through the seam; any thread the seam
// allows.
#pragma once

#include <string_view>
#include <vector>

#include "config/FileWarning.h"
#include "platform/os/FileSystem.h"

namespace admin {

// One warning per suspicious line, with its line number; none for a missing
// file.
std::vector<config::FileWarning> CheckBanList(platform::FileSystem& files, std::string_view path);

// The same for a file given as its stored bytes; `path` names it in the
// warnings.
std::vector<config::FileWarning> CheckBanListBytes(std::string_view bytes, std::string_view path);

// The warning text for one line as read (line end included or not), or ""
// when the line is fine or is not an entry.
std::string BanLineProblem(std::string_view line);

}  // namespace admin
