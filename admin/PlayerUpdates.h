// The changes that decoded shell messages make to the player table, as small
// functions the server state calls with the session's lock held. The join
// delay, the state's flags, the IP log and the lock stay with the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "admin/PlayerInfo.h"
#include "admin/PlayerTable.h"
#include "admin/ShellMessage.h"

namespace admin {

// A join: any record under the id's key is deleted, and a fresh record with
// `incomingName` and the join time `nowSeconds` goes to the head of its
// bucket (so a re-joining player moves to the top like a new one).
CPlayerInfo& ApplyPlayerAdded(PlayerTable& table, int32_t clientId, int64_t nowSeconds, std::string_view incomingName);

// A departure: deletes the record if there is one. The connection slot is
// left as it is. Returns whether a record was removed.
bool ApplyPlayerRemoved(PlayerTable& table, int32_t clientId);

// Called after a record has been stored, with a copy of the updated record
// (a copy, because the callee may drop the client and so change the table).
using RecordApplied = std::function<void(int32_t clientId, const CPlayerInfo& record)>;

// Stores the fields of each record in order and stops at the first record
// whose id has no entry in the table; the records before it stay applied.
// `afterEach` (may be empty) runs right after each record is stored, which is
// where the server state writes a pending IP log entry. Returns how many records
// were applied.
size_t ApplyPlayerInfo(PlayerTable& table, const std::vector<PlayerRecord>& records, const RecordApplied& afterEach);

// The leading ids of a ban run that have an entry in the table: the run's
// processing stops at the first id that has none.
std::vector<int32_t> BannedIdsInTable(const PlayerTable& table, const std::vector<int32_t>& clientIds);

}  // namespace admin
