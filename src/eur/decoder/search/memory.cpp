/*
 * Carves allocations out of large blocks, trying the newest first; memory comes back only when
 * Clear() drops all blocks, which invalidates every pointer given out.
 */
#include "eur/decoder/search/memory.h"

namespace HWR::decoder {

void MemHeap::Clear() { blocks_.clear(); }

void* MemHeap::AllocateBytes(size_t size, size_t alignment) {
  auto block = std::find_if(blocks_.rbegin(), blocks_.rend(), [&](Block& candidate) {
    // On success this also moves `next` past the padding and reduces `room`; on failure both stay
    // unchanged.
    return std::align(alignment, size, candidate.next, candidate.room) != nullptr;
  });
  if (block == blocks_.rend()) {
    const size_t room = std::max(blockSize_, size);
    auto bytes = std::make_unique_for_overwrite<std::byte[]>(room);
    void* start = bytes.get();
    blocks_.push_back({std::move(bytes), start, room});
    block = blocks_.rbegin();
  }

  void* memory = block->next;
  block->next = static_cast<std::byte*>(memory) + size;
  block->room -= size;
  return memory;
}

}  // namespace HWR::decoder
