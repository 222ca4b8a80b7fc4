#include "attrib/TextPool.h"

#include <cstring>

namespace attrib {

char* TextPool::Store(std::string_view text) {
  const size_t need = text.size() + 1;
  char* out;
  if (need > kChunkSize / 4) {
    // A large text gets a chunk of its own so the current chunk's tail stays
    // usable for the many short names.
    chunks_.push_back(std::make_unique<char[]>(need));
    out = chunks_.back().get();
  } else {
    if (need > freeSize_) {
      chunks_.push_back(std::make_unique<char[]>(kChunkSize));
      free_ = chunks_.back().get();
      freeSize_ = kChunkSize;
    }
    out = free_;
    free_ += need;
    freeSize_ -= need;
  }
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = 0;
  return out;
}

std::string_view TextPool::Intern(std::string_view text, uint32_t hash) {
  if (Node* found = table_.Find(text, hash)) return found->name;
  const char* copy = Store(text);
  Node* node = nodes_.Create(Node{std::string_view(copy, text.size()), hash, nullptr});
  if (node == nullptr) throw std::bad_alloc();
  table_.Insert(node);
  return node->name;
}

void TextPool::Clear() {
  table_.ForEach([this](Node* n) { nodes_.Destroy(n); });
  table_.Reset();
  nodes_.Release();
  chunks_.clear();
  free_ = nullptr;
  freeSize_ = 0;
}

}  // namespace attrib
