// Answers "is this joining address banned now?" for lists of any length in
// well under a microsecond, with exactly the loader's answer (CIPControl's
// IsBanned, a walk over every entry) for entries without an end, and no
// match from an entry whose end has come.
//
// A box with a low number above its high in some position bans nothing and
// is left out. Every other box is filed under its fixed prefix: the leading
// positions where low equals high (10.0.0.5-10.0.0.9 under "10.0.0", any
// single address under all four numbers). A check looks up the address's
// five prefixes; within a prefix the boxes are sorted by the low number of
// their first open position, with the running maximum of its high number,
// so the walk stops at the first box that no box before it can reach.
// Boxes sharing a prefix and overlapping in their open position are still
// walked one by one; ban lists written by hand or by the console do not
// pile those up.
//
// Built once from a document's entries and then read-only: any number of
// threads may check at once. Rebuild it when the list changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "admin/bans/BanDocument.h"

namespace admin {

class BanIndex {
 public:
  BanIndex() = default;
  explicit BanIndex(const std::vector<BanDocEntry>& entries);

  // True when an entry bans `octets` at `now` (seconds since 1970 UTC).
  bool IsBanned(const int32_t (&octets)[4], int64_t now) const;

  // The boxes held (entries that can match anything).
  size_t Size() const { return size_; }

 private:
  struct Key {
    uint32_t v[4] = {};
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Box {
    uint32_t low[4];
    uint32_t high[4];
    int64_t until;  // INT64_MAX when it never ends
  };
  // Boxes with the same fixed prefix of length k, sorted by low[k].
  struct Bucket {
    std::vector<Box> boxes;
    std::vector<uint32_t> reach;  // reach[i]: the largest high[k] of boxes[0..i]
  };

  static bool Inside(const Box& box, const uint32_t (&address)[4], size_t from);

  std::unordered_map<Key, int64_t, KeyHash> singles_;   // address -> latest end
  std::unordered_map<Key, Bucket, KeyHash> boxes_[4];  // by fixed prefix length 0..3
  unsigned usedLengths_ = 0;                           // bit k: boxes_[k] holds a box
  size_t size_ = 0;
};

}  // namespace admin
