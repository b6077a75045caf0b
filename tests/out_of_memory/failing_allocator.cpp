/*
 * Sends the replaced forms of new through Allocate, which numbers the requests and refuses those
 * in a chosen range, and the matching deletes through Free. The range, the count and the tally of
 * live blocks are atomics shared by all threads. A FailingAllocator only sets and clears them, so
 * two alive at once would overwrite each other's settings.
 */
#include "out_of_memory/failing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace orla::test {
namespace {

// These are initialized at compile time, so a new that runs during another file's static
// initialization finds them ready.
std::atomic<bool> countsAll = true;
std::atomic<int64_t> count = 0;
std::atomic<int64_t> firstFailure = FailingAllocator::kNever;
std::atomic<int64_t> lastFailure = FailingAllocator::kNever;
std::atomic<int64_t> liveBlocks = 0;

bool FailsNow() {
  const int64_t index = count++;
  return firstFailure <= index && index <= lastFailure;
}

void* Allocate(size_t size, bool nothrow = true) {
  // The order matters: when only nothrow requests count, a throwing one must not reach FailsNow,
  // which would use up an index.
  if ((nothrow || countsAll) && FailsNow()) return nullptr;
  // malloc(0) may return null, which would pass for a shortage.
  void* block = std::malloc(size > 0 ? size : 1);
  if (block != nullptr) ++liveBlocks;
  return block;
}

void* AllocateOrThrow(size_t size) {
  if (void* block = Allocate(size, false)) return block;
  throw std::bad_alloc();
}

void Free(void* block) {
  if (block != nullptr) --liveBlocks;
  std::free(block);
}

}  // namespace

FailingAllocator::FailingAllocator(Allocations counted, int64_t failAt, Shortage shortage) {
  countsAll = counted == Allocations::kAll;
  count = 0;
  lastFailure = shortage == Shortage::kLasting ? kNever : failAt;
  // Stored last: until then it is kNever, so no request can fail against a half-set range.
  firstFailure = failAt;
}

FailingAllocator::~FailingAllocator() { firstFailure = kNever; }

int64_t FailingAllocator::Count() const { return count; }

int64_t LiveBlocks() { return liveBlocks; }

}  // namespace orla::test

// A sanitizer brings each of these forms too, so none may be left to forward to another.
void* operator new(size_t size) { return orla::test::AllocateOrThrow(size); }
void* operator new[](size_t size) { return orla::test::AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return orla::test::Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return orla::test::Allocate(size);
}
void operator delete(void* block) noexcept { orla::test::Free(block); }
void operator delete[](void* block) noexcept { orla::test::Free(block); }
void operator delete(void* block, size_t) noexcept { orla::test::Free(block); }
void operator delete[](void* block, size_t) noexcept { orla::test::Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { orla::test::Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { orla::test::Free(block); }
