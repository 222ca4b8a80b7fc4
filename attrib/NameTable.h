// NameTable<Node, Traits>: a chained hash table over nodes that the caller
// allocates and owns (intrusive: each node carries its name, its full hash
// and the chain link). It starts with 193 buckets and, before an insertion
// would make the entries outnumber the buckets, grows to the smallest prime of
// the sequence 53, 97, 193, 389, 769, ... not below the new count.
//
// Traits supply Hash(std::string_view) and Equal(std::string_view, std::string_view).
// Node must have members `std::string_view name`, `uint32_t hash`, `Node* next`.
// Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "attrib/NameHash.h"

namespace attrib {

// The smallest prime of the growth sequence that is not below `n`.
size_t NextTablePrime(size_t n);

inline constexpr size_t kInitialBuckets = 193;

struct CaseInsensitiveNames {
  static uint32_t Hash(std::string_view s) { return NameHash(s); }
  static bool Equal(std::string_view a, std::string_view b) { return NamesEqual(a, b); }
};

struct ExactTexts {
  static uint32_t Hash(std::string_view s) { return TextHash(s); }
  static bool Equal(std::string_view a, std::string_view b) { return a == b; }
};

template <class Node, class Traits>
class NameTable {
 public:
  NameTable() : buckets_(kInitialBuckets, nullptr) {}
  NameTable(const NameTable&) = delete;
  NameTable& operator=(const NameTable&) = delete;

  Node* Find(std::string_view name) const { return Find(name, Traits::Hash(name)); }
  Node* Find(std::string_view name, uint32_t hash) const {
    for (Node* n = buckets_[hash % buckets_.size()]; n != nullptr; n = n->next)
      if (n->hash == hash && Traits::Equal(n->name, name)) return n;
    return nullptr;
  }

  // Links a node whose name and hash are set; the name must not be present.
  void Insert(Node* node) {
    if (count_ + 1 > buckets_.size()) Rehash(NextTablePrime(count_ + 1));
    Node*& head = buckets_[node->hash % buckets_.size()];
    node->next = head;
    head = node;
    ++count_;
  }

  // Calls f(node) for every node; f may destroy the node.
  template <class F>
  void ForEach(F f) {
    for (Node*& head : buckets_) {
      for (Node* n = head; n != nullptr;) {
        Node* next = n->next;
        f(n);
        n = next;
      }
    }
  }

  // Forgets every node (their owner frees them) and returns to 193 buckets.
  void Reset() {
    buckets_.assign(kInitialBuckets, nullptr);
    count_ = 0;
  }

  size_t Count() const { return count_; }
  size_t BucketCount() const { return buckets_.size(); }

 private:
  void Rehash(size_t size) {
    std::vector<Node*> fresh(size, nullptr);
    for (Node* head : buckets_) {
      for (Node* n = head; n != nullptr;) {
        Node* next = n->next;
        Node*& slot = fresh[n->hash % size];
        n->next = slot;
        slot = n;
        n = next;
      }
    }
    buckets_.swap(fresh);
  }

  std::vector<Node*> buckets_;
  size_t count_ = 0;
};

}  // namespace attrib
