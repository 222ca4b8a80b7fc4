#include "admin/bans/BanIndex.h"

#include <algorithm>
#include <limits>

namespace admin {

size_t BanIndex::KeyHash::operator()(const Key& k) const {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (uint32_t v : k.v) {
    h ^= v;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return static_cast<size_t>(h);
}

BanIndex::BanIndex(const std::vector<BanDocEntry>& entries) {
  for (const BanDocEntry& entry : entries) {
    Box box{};
    box.until = entry.record && entry.record->until ? *entry.record->until : std::numeric_limits<int64_t>::max();
    bool empty = false;
    size_t fixed = 0;
    for (size_t i = 0; i < 4; ++i) {
      box.low[i] = static_cast<uint32_t>(entry.box.low[i]);
      box.high[i] = static_cast<uint32_t>(entry.box.isRange ? entry.box.high[i] : entry.box.low[i]);
      empty = empty || box.low[i] > box.high[i];
    }
    if (empty) continue;
    while (fixed < 4 && box.low[fixed] == box.high[fixed]) ++fixed;
    Key key;
    for (size_t i = 0; i < fixed; ++i) key.v[i] = box.low[i];
    ++size_;
    if (fixed == 4) {
      int64_t& until = singles_.try_emplace(key, box.until).first->second;
      until = std::max(until, box.until);
      continue;
    }
    boxes_[fixed][key].boxes.push_back(box);
    usedLengths_ |= 1u << fixed;
  }
  for (size_t k = 0; k < 4; ++k) {
    for (auto& [key, bucket] : boxes_[k]) {
      std::sort(bucket.boxes.begin(), bucket.boxes.end(),
                [k](const Box& a, const Box& b) { return a.low[k] < b.low[k]; });
      bucket.reach.resize(bucket.boxes.size());
      uint32_t reach = 0;
      for (size_t i = 0; i < bucket.boxes.size(); ++i) bucket.reach[i] = reach = std::max(reach, bucket.boxes[i].high[k]);
    }
  }
}

bool BanIndex::Inside(const Box& box, const uint32_t (&address)[4], size_t from) {
  for (size_t i = from; i < 4; ++i) {
    if (address[i] < box.low[i] || address[i] > box.high[i]) return false;
  }
  return true;
}

bool BanIndex::IsBanned(const int32_t (&octets)[4], int64_t now) const {
  const uint32_t address[4] = {static_cast<uint32_t>(octets[0]), static_cast<uint32_t>(octets[1]),
                               static_cast<uint32_t>(octets[2]), static_cast<uint32_t>(octets[3])};
  Key key;
  if (!singles_.empty()) {
    for (size_t i = 0; i < 4; ++i) key.v[i] = address[i];
    const auto found = singles_.find(key);
    if (found != singles_.end() && now < found->second) return true;
  }
  for (size_t k = 0; k < 4; ++k) {
    if ((usedLengths_ & (1u << k)) == 0) continue;
    key = Key{};
    for (size_t i = 0; i < k; ++i) key.v[i] = address[i];
    const auto found = boxes_[k].find(key);
    if (found == boxes_[k].end()) continue;
    const Bucket& bucket = found->second;
    const uint32_t open = address[k];
    // Boxes whose open position starts at or below the address's number.
    size_t i = static_cast<size_t>(std::upper_bound(bucket.boxes.begin(), bucket.boxes.end(), open,
                                                    [k](uint32_t value, const Box& b) { return value < b.low[k]; }) -
                                   bucket.boxes.begin());
    while (i > 0 && bucket.reach[i - 1] >= open) {
      const Box& box = bucket.boxes[--i];
      if (box.high[k] >= open && Inside(box, address, k + 1) && now < box.until) return true;
    }
  }
  return false;
}

}  // namespace admin
