// The player table: client id -> player record, owning its records.
//
// Rows of the player list follow this table's iteration order, so it keeps
// exactly the order of the hash map it replaces: the key is the low 16 bits of
// the client id, a key lives in bucket (key >> 4) mod 17, a new key goes to
// the head of its bucket's chain, and iteration walks buckets 0..16, each
// chain from head to tail. Ids 1..15 therefore list newest first, and id 16
// (bucket 1) lists after all of them.
//
// Replacing the record of a key keeps the key's place and deletes the old
// record. Not thread-safe: kept behind the session's lock (m_lock).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "admin/PlayerInfo.h"

namespace admin {

class PlayerTable {
 public:
  static constexpr size_t kBucketCount = 17;

  static uint16_t KeyOf(int32_t clientId) { return static_cast<uint16_t>(clientId & 0xFFFF); }

  // Lookups and changes take a client id and use its key (low 16 bits).
  CPlayerInfo* Find(int32_t clientId);
  const CPlayerInfo* Find(int32_t clientId) const;
  bool Contains(int32_t clientId) const { return Find(clientId) != nullptr; }
  // Stores `record` under the key; an existing entry keeps its place and its
  // old record is deleted. Returns the stored record (null if `record` was).
  CPlayerInfo* Set(int32_t clientId, std::unique_ptr<CPlayerInfo> record);
  // Removes the entry and deletes its record; false when there was none.
  bool Remove(int32_t clientId);
  void Clear();
  size_t Size() const { return size_; }

  // Visits the entries in table order. `visit` must not change the table.
  void ForEach(const std::function<void(uint16_t key, const CPlayerInfo*)>& visit) const;
  // Copies of every non-null record, in table order.
  std::vector<CPlayerInfo> Snapshot() const;

 private:
  struct Entry {
    uint16_t key;
    std::unique_ptr<CPlayerInfo> record;
  };
  // Each chain is stored tail first, so pushing back puts a key at the head.
  using Chain = std::vector<Entry>;

  static size_t BucketOf(uint16_t key) { return (key >> 4) % kBucketCount; }
  Entry* FindEntry(uint16_t key);
  const Entry* FindEntry(uint16_t key) const;

  std::array<Chain, kBucketCount> buckets_;
  size_t size_ = 0;
};

}  // namespace admin
