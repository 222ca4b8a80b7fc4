// Appending bans to the ban list file. Each ban is a block of two lines,
//   "\n* <name> - BannedFromTessel'sMod\n<address>\n"
// stored with CR LF. Control bytes in the name become blanks (FileSafeName)
// so a name can never add a line of its own to the list. A player whose connection was
// never captured gets an empty address line, which loading ignores.
// Not thread-safe; the server state calls these under the session's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "admin/PlayerInfo.h"
#include "admin/PlayerTable.h"
#include "platform/os/FileSystem.h"

namespace admin {

std::string FormatBanBlock(std::string_view name, std::string_view address);

// False when the file cannot be opened for appending or written.
bool AppendBanBlock(platform::FileSystem& files, std::string_view path, std::string_view name,
                    std::string_view address);

// The shell's ban run: for each id in order, up to the first one without a
// record in `table`, appends the block with the record's name and the
// address of the id's connection slot (empty for ids without a slot). A block
// that cannot be written is skipped. Returns how many blocks were written;
// `written`, when given, gets their ids.
// The caller reloads the ban list afterwards.
size_t AppendShellBans(platform::FileSystem& files, std::string_view path, const PlayerTable& table,
                       const ConnectionSlots& slots, const std::vector<int32_t>& clientIds,
                       std::vector<int32_t>* written = nullptr);

}  // namespace admin
