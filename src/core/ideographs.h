// The blocks of Chinese characters, which Japanese and Korean text use too.
#pragma once

#include "core/numeric.h"

namespace HWR {

constexpr bool IsUnifiedIdeograph(char16_t code) { return InRange(code, 0x4E00, 0x9FFF); }

// The compatibility ideographs included.
constexpr bool IsAnyIdeograph(char16_t code) {
  return IsUnifiedIdeograph(code) || InRange(code, 0xF900, 0xFAFF);
}

}  // namespace HWR
