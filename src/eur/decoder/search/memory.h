// Where the search's many small records live. Neither kind is locked, and both throw
// std::bad_alloc when memory runs out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace HWR::decoder {

// Hands out memory from large blocks, and frees it only all at once.
class MemHeap {
 public:
  static constexpr size_t kMinBlockSize = 8192;

  explicit MemHeap(size_t blockSize) : blockSize_(std::max(blockSize, kMinBlockSize)) {}

  // Value-initialised and aligned.
  template <typename T>
  std::span<T> Allocate(size_t count) {
    static_assert(std::is_trivially_destructible_v<T>);
    if (count == 0) return {};
    T* first = static_cast<T*>(AllocateBytes(sizeof(T[1]) * count, alignof(T)));
    std::uninitialized_value_construct_n(first, count);
    return {first, count};
  }

  void Clear();

 private:
  struct Block {
    std::unique_ptr<std::byte[]> bytes;
    void* next = nullptr;
    size_t room = 0;
  };

  void* AllocateBytes(size_t size, size_t alignment);

  size_t blockSize_;
  std::vector<Block> blocks_;
};

// Records of one type that can be given back one by one. They live as long as the heap.
template <typename T>
class MemPool {
 public:
  explicit MemPool(MemHeap& heap) : heap_(heap) {}

  // The record that was freed last, as it was left; or else a new one.
  T& Allocate() {
    if (free_.empty()) return heap_.Allocate<T>(1).front();
    T& record = *free_.back();
    free_.pop_back();
    return record;
  }

  void Free(T& record) { free_.push_back(&record); }

 private:
  MemHeap& heap_;
  std::vector<T*> free_;
};

}  // namespace HWR::decoder
