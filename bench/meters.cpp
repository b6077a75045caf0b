/*
 * Keeps the figures of the two meters up to date from outside the library. A thread-local pointer
 * names the meter that lives on the thread; the replaced operator new and delete report to the one
 * for the heap, and wrappers that the linker puts before two classifier functions report to the
 * other. Without a meter, both paths only check for null and go on.
 */
#include "bench/meters.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <new>

#include "scr/classifier.h"

namespace orla::bench {
namespace {

thread_local HeapMeter* heapMeter = nullptr;
thread_local ClassifierMeter* classifierMeter = nullptr;

// Counts the usable size of the block, which can exceed the size asked for but is the same at
// allocation and release, so the two cancel out. A null block has size 0 and changes nothing.
void CountBlock(void* block, int sign) {
  if (heapMeter == nullptr) return;
  heapMeter->held += sign * static_cast<int64_t>(malloc_usable_size(block));
  heapMeter->peak = std::max(heapMeter->peak, heapMeter->held);
}

// Time during which the thread sleeps or waits is not included.
int64_t ThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

int Timed(auto classify) {
  if (classifierMeter == nullptr) return classify();
  const int64_t start = ThreadNanoseconds();
  const int result = classify();
  classifierMeter->nanoseconds += ThreadNanoseconds() - start;
  ++classifierMeter->calls;
  return result;
}

}  // namespace

// The meter registers its own address, so it has to stay where it was made. The destructor sets
// null and does not bring back an earlier meter.
HeapMeter::HeapMeter() { heapMeter = this; }
HeapMeter::~HeapMeter() { heapMeter = nullptr; }

ClassifierMeter::ClassifierMeter() : start_(ThreadNanoseconds()) { classifierMeter = this; }
ClassifierMeter::~ClassifierMeter() { classifierMeter = nullptr; }

// The total runs up to this call, so ask directly after the work: 30 ms in the classifier out of
// 120 ms gives 0.25.
double ClassifierMeter::Share() const {
  return static_cast<double>(nanoseconds) / static_cast<double>(ThreadNanoseconds() - start_);
}

// The linker's --wrap sends callers to "__wrap_<symbol>", and "__real_<symbol>" to the function.
using HWR::scr::WorkBuffer;
using ByteSpan = std::span<HWR::BytePoint>;

// The asm names tie these overloads to exact linker symbols. Classify reaches the real function,
// so a wrapper does not call itself. The linker does not compare types, so the parameters must be
// kept equal to the library's by hand.
int Classify(WorkBuffer&, ByteSpan, int16_t) asm("__real_" CLASSIFY);
int Classify(WorkBuffer&, ByteSpan, int16_t, std::u16string_view) asm("__real_" CLASSIFY_AMONG);
int Metered(WorkBuffer&, ByteSpan, int16_t) asm("__wrap_" CLASSIFY);
int Metered(WorkBuffer&, ByteSpan, int16_t, std::u16string_view) asm("__wrap_" CLASSIFY_AMONG);

int Metered(WorkBuffer& buffer, ByteSpan ink, int16_t slant) {
  return Timed([&] { return Classify(buffer, ink, slant); });
}

int Metered(WorkBuffer& buffer, ByteSpan ink, int16_t slant, std::u16string_view assigned) {
  return Timed([&] { return Classify(buffer, ink, slant, assigned); });
}

}  // namespace orla::bench

// The standard library's forms for arrays call these.
void* operator new(size_t size) {
  // malloc(0) may return null, which would look like a lack of memory.
  void* block = std::malloc(std::max<size_t>(size, 1));
  if (block == nullptr) throw std::bad_alloc();
  orla::bench::CountBlock(block, 1);
  return block;
}

void operator delete(void* block) noexcept {
  // Has to come before free, as the size of a freed block can no longer be asked for.
  orla::bench::CountBlock(block, -1);
  std::free(block);
}

void operator delete(void* block, size_t /*size*/) noexcept { operator delete(block); }
