// Pool<T, BlockSize>: fixed-size storage for objects of one type. Items are
// handed out from a free list; when the list is empty the pool grows by one
// block of BlockSize items. Destroyed items go back on the list; blocks are
// released only by Release() or the destructor, which require every item to
// have been destroyed first. Not thread-safe; owned by one store.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace attrib {

template <class T, size_t BlockSize>
class Pool {
 public:
  Pool() = default;
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() = default;

  // A new item, or nullptr when memory is exhausted.
  template <class... Args>
  T* Create(Args&&... args) {
    if (free_ == nullptr && !Grow()) return nullptr;
    Slot* slot = free_;
    free_ = slot->next;
    return ::new (static_cast<void*>(slot->storage)) T(std::forward<Args>(args)...);
  }

  void Destroy(T* item) {
    if (item == nullptr) return;
    item->~T();
    Slot* slot = ::new (static_cast<void*>(item)) Slot;
    slot->next = free_;
    free_ = slot;
  }

  void Release() {
    blocks_.clear();
    free_ = nullptr;
  }

  size_t BlockCount() const { return blocks_.size(); }

 private:
  union Slot {
    Slot* next;
    alignas(T) unsigned char storage[sizeof(T)];
  };

  bool Grow() noexcept {
    try {
      if (blocks_.size() == blocks_.capacity()) blocks_.reserve(blocks_.size() * 2 + 4);
      std::unique_ptr<Slot[]> block(new (std::nothrow) Slot[BlockSize]);
      if (!block) return false;
      for (size_t i = BlockSize; i-- > 0;) {
        block[i].next = free_;
        free_ = &block[i];
      }
      blocks_.push_back(std::move(block));
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  Slot* free_ = nullptr;
};

}  // namespace attrib
