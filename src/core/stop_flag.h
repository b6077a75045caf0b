// The one thing that another thread may write while a request runs.
#pragma once

#include <atomic>
#include <cstdint>

namespace HWR {

class StopSignal {
 public:
  StopSignal() = default;
  StopSignal(const StopSignal& other) : value_(other.value_.load()) {}
  StopSignal& operator=(const StopSignal& other) {
    value_ = other.value_.load();
    return *this;
  }

  void Raise() { value_ = 1; }
  void Clear() { value_ = 0; }
  // Cheap enough to ask at every frame.
  bool IsRaised() const { return value_.load(std::memory_order_relaxed) == 1; }

 private:
  std::atomic<int16_t> value_ = 0;
};

}  // namespace HWR
