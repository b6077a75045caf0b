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

constexpr bool IsHangulSyllable(char16_t code) { return InRange(code, u'\uAC00', u'\uD7A3'); }

inline constexpr int kCaseOffset = 'a' - 'A';

constexpr char16_t ToAsciiLower(char16_t code) {
  return IsAsciiUpper(code) ? static_cast<char16_t>(code + kCaseOffset) : code;
}
constexpr char16_t ToAsciiUpper(char16_t code) {
  return IsAsciiLower(code) ? static_cast<char16_t>(code - kCaseOffset) : code;
}

// For ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic; any other code stays.
constexpr char16_t ToLowerCase(char16_t code) {
  struct Capitals {
    char16_t first;
    char16_t last;
    char16_t firstLower;
    int step = 1;  // 2 where capitals and small letters alternate
  };
  constexpr Capitals kCapitals[] = {
      {u'A', u'Z', u'a'},       {0x0C0, 0x0D6, 0x0E0},    {0x0D8, 0x0DE, 0x0F8},
      {0x100, 0x12E, 0x101, 2}, {0x130, 0x130, u'i'},     {0x132, 0x136, 0x133, 2},
      {0x139, 0x147, 0x13A, 2}, {0x14A, 0x176, 0x14B, 2}, {0x178, 0x178, 0x0FF},
      {0x179, 0x17D, 0x17A, 2}, {0x386, 0x386, 0x3AC},    {0x388, 0x38A, 0x3AD},
      {0x38C, 0x38C, 0x3CC},    {0x38E, 0x38F, 0x3CD},    {0x391, 0x3A1, 0x3B1},
      {0x3A3, 0x3AB, 0x3C3},    {0x400, 0x40F, 0x450},    {0x410, 0x42F, 0x430},
      {0x460, 0x480, 0x461, 2}, {0x48A, 0x4BE, 0x48B, 2}, {0x4C0, 0x4C0, 0x4CF},
      {0x4C1, 0x4CD, 0x4C2, 2}, {0x4D0, 0x52E, 0x4D1, 2},
  };
  for (const auto& [first, last, firstLower, step] : kCapitals) {
    if (InRange(code, first, last) && (code - first) % step == 0) {
      return static_cast<char16_t>(firstLower + (code - first));
    }
  }
  return code;
}

// IsIn(code, u".,;")
constexpr bool IsIn(char16_t code, std::u16string_view set) {
  return set.find(code) != std::u16string_view::npos;
}

}  // namespace HWR
