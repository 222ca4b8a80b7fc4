/*
 * Applies decoded join, leave, player-info and ban-run messages to a PlayerTable, leaving clocks,
 * slots, logging and locking to the caller and its callback.
 */
#include "admin/PlayerUpdates.h"

#include <memory>

namespace admin {

CPlayerInfo& ApplyPlayerAdded(PlayerTable& table, int32_t clientId, int64_t nowSeconds, std::string_view incomingName) {
  // Removing first makes Set add a new entry at the head of its chain instead of keeping the old
  // place.
  table.Remove(clientId);
  auto record = std::make_unique<CPlayerInfo>();
  record->clientId = clientId;
  record->SetName(incomingName);
  record->joinTime = nowSeconds;
  return *table.Set(clientId, std::move(record));
}

bool ApplyPlayerRemoved(PlayerTable& table, int32_t clientId) { return table.Remove(clientId); }

size_t ApplyPlayerInfo(PlayerTable& table, const std::vector<PlayerRecord>& records, const RecordApplied& afterEach) {
  size_t applied = 0;
  for (const PlayerRecord& r : records) {
    CPlayerInfo* info = table.Find(r.clientId);
    if (info == nullptr) break;
    info->SetName(r.name);
    info->kills = r.kills;
    info->score = r.score;
    info->lives = r.lives;
    info->dotColour = r.colour;
    info->dotOutlined = r.outline;
    ++applied;
    if (afterEach) {
      // The callback gets a copy, so it can change the table, even deleting this record, without
      // reading a record that was destroyed under it.
      const CPlayerInfo copy = *info;
      afterEach(r.clientId, copy);
    }
  }
  return applied;
}

std::vector<int32_t> BannedIdsInTable(const PlayerTable& table, const std::vector<int32_t>& clientIds) {
  std::vector<int32_t> ids;
  for (int32_t id : clientIds) {
    // Ids after the first one missing from the table are not returned even if they are present.
    if (!table.Contains(id)) break;
    ids.push_back(id);
  }
  return ids;
}

}  // namespace admin
