// The blocks of Chinese characters, which Japanese and Korean text use too.
#pragma once

#include "core/numeric.h"

namespace HWR {

constexpr bool IsUnifiedIdeograph(char16_t code) { return InRange(code, 0x4E00, 0x9FFF); }

// The unified ideographs up to U+9FA5, the last that the older national character sets hold.
constexpr bool IsHanzi(char16_t code) { return InRange(code, 0x4E00, 0x9FA5); }

// The compatibility ideographs included.
constexpr bool IsAnyIdeograph(char16_t code) {
  return IsUnifiedIdeograph(code) || InRange(code, 0xF900, 0xFAFF);
}

}  // namespace HWR
