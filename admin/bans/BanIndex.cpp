/*
 * Answers whether an address is banned at a given time without scanning every entry. The
 * constructor files each entry's box under its key, the leading octets where low equals high, in
 * an open-addressed hash table. A single-address key keeps only its latest end. Any other key owns
 * a run of boxes_ sorted by the first open octet, with reach_ holding the running maximum of that
 * octet's high. IsBanned tries each key length and uses InGroup to search one run.
 */
#include "admin/bans/BanIndex.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace admin {

size_t BanIndex::Hash(const Key& key) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ key.length;
  for (uint32_t v : key.v) {
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return static_cast<size_t>(h);
}

const BanIndex::Slot* BanIndex::Find(const Key& key) const {
  if (table_.empty()) return nullptr;
  const size_t mask = table_.size() - 1;
  // Linear probing; the table is never more than three quarters full, so an unused slot always
  // ends the search.
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    const Slot& slot = table_[i];
    if (!slot.used) return nullptr;
    if (slot.key == key) return &slot;
  }
}

BanIndex::Slot& BanIndex::Place(const Key& key) {
  const size_t mask = table_.size() - 1;
  for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    Slot& slot = table_[i];
    if (!slot.used) {
      slot.used = true;
      slot.key = key;
      return slot;
    }
    // An existing key returns its own slot, so each key owns exactly one slot.
    if (slot.key == key) return slot;
  }
}

BanIndex::BanIndex(const std::vector<BanDocEntry>& entries) {
  std::vector<std::pair<Key, Box>> filed;
  filed.reserve(entries.size());
  for (const BanDocEntry& entry : entries) {
    Box box{};
    // No record, or no end, means a permanent box: the largest int64 keeps now < until true.
    box.until = entry.record && entry.record->until ? *entry.record->until : std::numeric_limits<int64_t>::max();
    bool empty = false;
    for (size_t i = 0; i < 4; ++i) {
      box.low[i] = static_cast<uint32_t>(entry.box.low[i]);
      box.high[i] = static_cast<uint32_t>(entry.box.isRange ? entry.box.high[i] : entry.box.low[i]);
      empty = empty || box.low[i] > box.high[i];
    }
    // A box with low above high in any octet matches nothing, so it is left out.
    if (empty) continue;
    Key key;
    while (key.length < 4 && box.low[key.length] == box.high[key.length]) {
      key.v[key.length] = box.low[key.length];
      ++key.length;
    }
    filed.emplace_back(key, box);
  }
  size_ = filed.size();
  // Groups of one prefix together, each in the order of its open position.
  std::sort(filed.begin(), filed.end(), [](const auto& a, const auto& b) {
    const Key &x = a.first, &y = b.first;
    if (x.length != y.length) return x.length < y.length;
    for (size_t i = 0; i < x.length; ++i) {
      if (x.v[i] != y.v[i]) return x.v[i] < y.v[i];
    }
    return x.length < 4 && a.second.low[x.length] < b.second.low[x.length];
  });
  size_t keys = 0;
  for (size_t i = 0; i < filed.size(); ++i) keys += i == 0 || !(filed[i].first == filed[i - 1].first);
  // At most three slots in four used: probes stay short, the table small.
  size_t capacity = 16;
  while (capacity * 3 < keys * 4) capacity *= 2;
  table_.assign(capacity, Slot{});
  for (size_t i = 0; i < filed.size();) {
    const Key& key = filed[i].first;
    size_t end = i;
    while (end < filed.size() && filed[end].first == key) ++end;
    Slot& slot = Place(key);
    // usedLengths_ lets IsBanned skip the key lengths that no box uses.
    usedLengths_ |= 1u << key.length;
    if (key.length == 4) {
      // One address: only its latest end matters.
      slot.until = filed[i].second.until;
      for (size_t j = i; j < end; ++j) slot.until = std::max(slot.until, filed[j].second.until);
    } else {
      slot.begin = static_cast<uint32_t>(boxes_.size());
      uint32_t reach = 0;
      for (size_t j = i; j < end; ++j) {
        boxes_.push_back(filed[j].second);
        // reach_[j] is the largest high at the open position among this group's boxes up to j.
        reach_.push_back(reach = std::max(reach, filed[j].second.high[key.length]));
      }
      slot.end = static_cast<uint32_t>(boxes_.size());
    }
    i = end;
  }
}

bool BanIndex::InGroup(const Slot& group, const uint32_t (&address)[4], size_t open, int64_t now) const {
  const auto first = boxes_.begin() + group.begin, last = boxes_.begin() + group.end;
  // Boxes whose open position starts at or below the address's number,
  // walked back while one of them can still reach it.
  size_t i = static_cast<size_t>(
      std::upper_bound(first, last, address[open], [open](uint32_t v, const Box& b) { return v < b.low[open]; }) -
      boxes_.begin());
  // All boxes before i start at or below the address; once the running maximum of their highs
  // falls below it, no earlier box can reach it, so the walk stops. Example: for boxes 10-20 and
  // 15-16 and address 18, the second fails on its high and the first holds the address.
  while (i > group.begin && reach_[i - 1] >= address[open]) {
    const Box& box = boxes_[--i];
    bool inside = box.high[open] >= address[open] && now < box.until;
    // Every position after the open one must also hold the address's octet.
    for (size_t p = open + 1; inside && p < 4; ++p) inside = box.low[p] <= address[p] && address[p] <= box.high[p];
    if (inside) return true;
  }
  return false;
}

bool BanIndex::IsBanned(const int32_t (&octets)[4], int64_t now) const {
  const uint32_t address[4] = {static_cast<uint32_t>(octets[0]), static_cast<uint32_t>(octets[1]),
                               static_cast<uint32_t>(octets[2]), static_cast<uint32_t>(octets[3])};
  Key key;
  // The key grows by one octet per length, from the empty key (boxes open in their first octet) up
  // to the full address.
  for (uint32_t length = 0; length <= 4; ++length) {
    if (length > 0) key.v[length - 1] = address[length - 1];
    key.length = length;
    if ((usedLengths_ & (1u << length)) == 0) continue;
    const Slot* slot = Find(key);
    if (slot == nullptr) continue;
    if (length == 4 ? now < slot->until : InGroup(*slot, address, length, now)) return true;
  }
  return false;
}

}  // namespace admin
