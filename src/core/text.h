// Classes of UTF-16 code units that many stages ask for. None depends on the process locale.
#pragma once

#include <string_view>

#include "core/numeric.h"

namespace HWR {

constexpr bool IsAsciiDigit(int code) { return InRange(code, '0', '9'); }
constexpr bool IsAsciiLower(int code) { return InRange(code, 'a', 'z'); }
constexpr bool IsAsciiUpper(int code) { return InRange(code, 'A', 'Z'); }
constexpr bool IsAsciiLetter(int code) { return IsAsciiLower(code) || IsAsciiUpper(code); }
constexpr bool IsAsciiAlnum(int code) { return IsAsciiLetter(code) || IsAsciiDigit(code); }

inline constexpr int kCaseOffset = 'a' - 'A';

constexpr char16_t ToAsciiLower(char16_t code) {
  return IsAsciiUpper(code) ? static_cast<char16_t>(code + kCaseOffset) : code;
}
constexpr char16_t ToAsciiUpper(char16_t code) {
  return IsAsciiLower(code) ? static_cast<char16_t>(code - kCaseOffset) : code;
}

// IsIn(code, u".,;")
constexpr bool IsIn(char16_t code, std::u16string_view set) {
  return set.find(code) != std::u16string_view::npos;
}

}  // namespace HWR
