/*
 * Writes ban blocks to the ban list file through the file system seam, one append per block.
 * AppendShellBans takes each name from the player table and each address from the client's
 * connection slot.
 */
#include "admin/BanFile.h"

#include "admin/FileSafeName.h"
#include "admin/PlayerUpdates.h"
#include "platform/os/TextFile.h"

namespace admin {

std::string FormatBanBlock(std::string_view name, std::string_view address) {
  // The leading line feed puts the comment on a line of its own even when the file's last line has
  // no line end. An empty address leaves a lone line feed, which loading skips as too short.
  std::string block = "\n* ";
  block.append(FileSafeName(name)).append(" - BannedFromTessel'sMod\n").append(address).append("\n");
  return block;
}

bool AppendBanBlock(platform::FileSystem& files, std::string_view path, std::string_view name,
                    std::string_view address) {
  return platform::AppendTextFile(files, path, FormatBanBlock(name, address));
}

size_t AppendShellBans(platform::FileSystem& files, std::string_view path, const PlayerTable& table,
                       const ConnectionSlots& slots, const std::vector<int32_t>& clientIds,
                       std::vector<int32_t>* writtenIds) {
  size_t written = 0;
  for (int32_t id : BannedIdsInTable(table, clientIds)) {
    const CPlayerInfo* record = table.Find(id);
    const auto slot = SlotIndexForClient(id);
    const std::string_view address = slot ? slots[*slot].Address() : std::string_view{};
    if (record && AppendBanBlock(files, path, record->Name(), address)) {
      ++written;
      if (writtenIds != nullptr) writtenIds->push_back(id);
    }
  }
  return written;
}

}  // namespace admin
