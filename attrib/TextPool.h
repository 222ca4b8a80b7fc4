// TextPool: every distinct text of a store kept once (exact comparison, case
// kept), zero-terminated. Pooled texts never move and stay valid until
// Clear() or the pool's destruction. Not thread-safe; owned by one store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "attrib/NameTable.h"
#include "attrib/Pool.h"

namespace attrib {

class TextPool {
 public:
  TextPool() = default;
  TextPool(const TextPool&) = delete;
  TextPool& operator=(const TextPool&) = delete;

  // The pooled copy of `text`, added if no equal text is pooled yet.
  std::string_view Intern(std::string_view text) { return Intern(text, TextHash(text)); }
  // The same with the text's TextHash already known.
  std::string_view Intern(std::string_view text, uint32_t hash);
  void Clear();
  size_t Count() const { return table_.Count(); }

 private:
  struct Node {
    std::string_view name;
    uint32_t hash;
    Node* next;
  };
  static constexpr size_t kChunkSize = 16 * 1024;

  char* Store(std::string_view text);

  NameTable<Node, ExactTexts> table_;
  Pool<Node, 64> nodes_;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* free_ = nullptr;  // unused space in the newest chunk
  size_t freeSize_ = 0;
};

}  // namespace attrib
