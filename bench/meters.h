// Two looks inside a request that the library need not know of. Each sees only its own thread, and
// only one of a kind may live there at a time.
#pragma once

#include <cstdint>

namespace orla::bench {

// The most that was allocated, and not yet freed, since the meter was made.
class HeapMeter {
 public:
  HeapMeter();
  ~HeapMeter();

  int64_t held = 0;  // bytes
  int64_t peak = 0;
};

// The processor time since the meter was made, and how much of it the template classifier took.
class ClassifierMeter {
 public:
  ClassifierMeter();
  ~ClassifierMeter();

  double Share() const;

  int calls = 0;
  int64_t nanoseconds = 0;

 private:
  int64_t start_;
};

}  // namespace orla::bench
