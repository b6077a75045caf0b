// Holds a search to the size of its caller's work buffer.
#pragma once

#include <cstddef>

namespace HWR::scr {

// The lists of a search are typed objects, but each is charged here, padded to 4 bytes, so that a
// library too large for the buffer is refused alike on every target.
class ScratchBudget {
 public:
  constexpr explicit ScratchBudget(int size) : left_(size) {}

  // False when the list leaves nothing over.
  template <typename Element>
  [[nodiscard]] constexpr bool Charge(int count) {
    left_ -= (count * static_cast<int>(sizeof(Element)) + 3) / 4 * 4;
    return left_ > 0;
  }

 private:
  int left_;
};

}  // namespace HWR::scr
