// Random numbers that are the same on every platform.
//
// The standard distributions, exp and sin all differ between libraries, so the ink tools use only
// arithmetic and square roots, which are exact. Never draw twice among the operands of an operator
// or the arguments of a call: compilers order them differently. Braced lists are safe.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace orla::tools {

struct Interval {
  double low = 0;
  double high = 0;
};

class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  // SplitMix64: neighbouring seeds give unrelated sequences.
  uint64_t Next() {
    uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
  }

  // `count` must not be 0.
  size_t Below(size_t count) { return static_cast<size_t>(Next() % count); }
  // Both ends included.
  int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }

  double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
  bool Chance(double probability) { return Unit() < probability; }
  double Uniform(Interval range) { return range.low + (range.high - range.low) * Unit(); }
  double Within(double limit) { return Uniform({-limit, limit}); }

  // low * (high / low)^u, one binary digit of u at a time.
  double LogUniform(Interval range) {
    double value = range.low;
    double factor = range.high / range.low;
    const uint64_t digits = Next();
    for (int i = 0; i < 16; ++i) {
      factor = std::sqrt(factor);
      if (digits >> i & 1) value *= factor;
    }
    return value;
  }

  // A bell around 0 that ends at three deviations, so that no sample is a freak.
  double Bell(double deviation) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += Within(deviation);
    return sum;
  }

  template <typename Items>
  const auto& Pick(const Items& items) {
    return items[Below(std::size(items))];
  }

  template <typename Items>
  void Shuffle(Items& items) {
    for (size_t left = std::size(items); left > 1; --left) {
      std::swap(items[left - 1], items[Below(left)]);
    }
  }

 private:
  uint64_t state_;
};

}  // namespace orla::tools
