// The mean of whole numbers that arrive one by one.
#pragma once

#include <cstdint>

#include "core/numeric.h"

namespace HWR {

class Mean {
 public:
  void Add(int value) {
    sum_ += value;
    ++count_;
  }
  bool Known() const { return count_ > 0; }
  // Both are 0 while nothing is known.
  int Whole() const { return static_cast<int>(DivOrZero(sum_, count_)); }
  double Exact() const { return Known() ? static_cast<double>(sum_) / count_ : 0; }
  int Or(int fallback) const { return Known() ? Whole() : fallback; }
  // Scaled before it is truncated. Only once something is known.
  int Times(double factor) const {
    return static_cast<int>(static_cast<double>(sum_) * factor / count_);
  }

 private:
  int64_t sum_ = 0;
  int count_ = 0;
};

}  // namespace HWR
