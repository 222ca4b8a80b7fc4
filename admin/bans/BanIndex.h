// Answers "is this joining address banned now?" for lists of any length in
// well under a microsecond, with exactly the loader's answer (CIPControl's
// IsBanned, a walk over every entry) for entries without an end, and no
// match from an entry whose end has come.
//
// A box with a low number above its high in some position bans nothing and
// is left out. Every other box is filed under its fixed prefix: the leading
// positions where low equals high (10.0.0.5-10.0.0.9 under "10.0.0", a
// single address under all four numbers). A check looks up the address's
// prefixes of the lengths in use in one flat hash table (a cache miss or
// two each); within a prefix the boxes are sorted by the low number of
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
    uint32_t v[4] = {};   // the prefix, zeros behind it
    uint32_t length = 0;  // fixed positions: 0 to 3 for boxes, 4 for an address
    bool operator==(const Key&) const = default;
  };
  struct Box {
    uint32_t low[4];
    uint32_t high[4];
    int64_t until;  // INT64_MAX when it never ends
  };
  // A slot of the hash table: an address with its latest end, or a prefix
  // with its boxes boxes_[begin, end).
  struct Slot {
    Key key;
    bool used = false;
    uint32_t begin = 0, end = 0;
    int64_t until = 0;
  };

  static size_t Hash(const Key& key);
  const Slot* Find(const Key& key) const;
  Slot& Place(const Key& key);
  bool InGroup(const Slot& group, const uint32_t (&address)[4], size_t open, int64_t now) const;

  std::vector<Slot> table_;      // open addressing, a power of two long
  std::vector<Box> boxes_;       // grouped by prefix, sorted by their open position's low
  std::vector<uint32_t> reach_;  // reach_[i]: largest high of the open position up to i in its group
  unsigned usedLengths_ = 0;     // bit k: some key of length k
  size_t size_ = 0;
};

}  // namespace admin
