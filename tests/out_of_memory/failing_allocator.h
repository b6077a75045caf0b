// Replaces operator new in this program, and so in the library, with one that can be made to fail.
#pragma once

#include <cstdint>

namespace orla::test {

enum class Shortage {
  kPassing,  // one allocation fails
  kLasting,  // and so does every later one
};

enum class Allocations {
  kAll,
  kNothrow,  // whose failure a caller can overlook
};

// Counts the allocations of all threads while it lives, and fails the one of that index.
class FailingAllocator {
 public:
  static constexpr int64_t kNever = INT64_MAX;

  FailingAllocator(Allocations counted, int64_t failAt, Shortage shortage = Shortage::kPassing);
  FailingAllocator(const FailingAllocator&) = delete;
  FailingAllocator& operator=(const FailingAllocator&) = delete;
  ~FailingAllocator();

  int64_t Count() const;
};

// The blocks that were allocated and not yet freed.
int64_t LiveBlocks();

}  // namespace orla::test
