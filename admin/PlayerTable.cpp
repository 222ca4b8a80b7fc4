/*
 * Stores player records in a fixed array of 17 vector chains, keyed by the low 16 bits of the
 * client id, with each entry owning its record through a unique_ptr. Lookups and changes all
 * search one chain for the key. size_ changes only when an entry is added or erased. Iteration
 * walks the buckets in array order and each chain back to front, so ForEach and Snapshot list the
 * newer keys of a bucket first.
 */
#include "admin/PlayerTable.h"

#include <algorithm>
#include <utility>

namespace admin {

const PlayerTable::Entry* PlayerTable::FindEntry(uint16_t key) const {
  const Chain& chain = buckets_[BucketOf(key)];
  auto it = std::find_if(chain.begin(), chain.end(), [key](const Entry& e) { return e.key == key; });
  return it == chain.end() ? nullptr : &*it;
}

PlayerTable::Entry* PlayerTable::FindEntry(uint16_t key) {
  // This reuses the const search. Casting away const is sound here because *this is not const in
  // this overload.
  return const_cast<Entry*>(std::as_const(*this).FindEntry(key));
}

const CPlayerInfo* PlayerTable::Find(int32_t clientId) const {
  const Entry* e = FindEntry(KeyOf(clientId));
  return e ? e->record.get() : nullptr;
}

CPlayerInfo* PlayerTable::Find(int32_t clientId) {
  Entry* e = FindEntry(KeyOf(clientId));
  return e ? e->record.get() : nullptr;
}

CPlayerInfo* PlayerTable::Set(int32_t clientId, std::unique_ptr<CPlayerInfo> record) {
  const uint16_t key = KeyOf(clientId);
  if (Entry* e = FindEntry(key)) {
    e->record = std::move(record);
    return e->record.get();
  }
  Chain& chain = buckets_[BucketOf(key)];
  // Pushing to the back puts the key at the head of its chain in table order: ids 3 then 5, both
  // in bucket 0, list as 5 then 3.
  chain.push_back(Entry{key, std::move(record)});
  ++size_;
  // The reference from back() is read before anything else touches the vector, which a later
  // push_back could reallocate.
  return chain.back().record.get();
}

bool PlayerTable::Remove(int32_t clientId) {
  const uint16_t key = KeyOf(clientId);
  Chain& chain = buckets_[BucketOf(key)];
  auto it = std::find_if(chain.begin(), chain.end(), [key](const Entry& e) { return e.key == key; });
  if (it == chain.end()) return false;
  chain.erase(it);  // keeps the order of the rest of the chain
  --size_;
  return true;
}

void PlayerTable::Clear() {
  for (Chain& chain : buckets_) chain.clear();
  size_ = 0;
}

void PlayerTable::ForEach(const std::function<void(uint16_t, const CPlayerInfo*)>& visit) const {
  for (const Chain& chain : buckets_) {
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) visit(it->key, it->record.get());
  }
}

std::vector<CPlayerInfo> PlayerTable::Snapshot() const {
  std::vector<CPlayerInfo> rows;
  rows.reserve(size_);
  ForEach([&rows](uint16_t, const CPlayerInfo* record) {
    if (record) rows.push_back(*record);
  });
  return rows;
}

}  // namespace admin
