// Fill, copy and comparison for raw bytes and for zero-terminated 16-bit strings.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace HWR {

class HWRMem {
 public:
  static void MemSet(char* bytes, int value, int count) {
    std::fill_n(bytes, count, static_cast<char>(value));
  }

  // Byte by byte upward, so a target just behind its source repeats the source's start.
  static char* MemCopy(char* target, const char* source, int count) {
    for (int i = 0; i < count; ++i) target[i] = source[i];
    return target;
  }
};

class HWRString {
 public:
  // Returns the position behind the copied terminator.
  static char16_t* WideCharCopy(char16_t* target, const char16_t* source) {
    return std::copy_n(source, Traits::length(source) + 1, target);
  }

  static void WideCharCat(char16_t* target, const char16_t* source) {
    WideCharCopy(target + Traits::length(target), source);
  }

  // Writes exactly `count` units: padded with zeros, and unterminated when the source fills them.
  static char16_t* WideCharNCopy(char16_t* target, const char16_t* source, int count) {
    for (int i = 0; i < count; ++i) target[i] = *source == 0 ? u'\0' : *source++;
    return target;
  }

  // -1, 0 or 1. A string ends at its first 0 unit or at the end of the view, whichever comes first.
  static int WideCharCompare(std::u16string_view a, std::u16string_view b) {
    return std::clamp(UpToZero(a).compare(UpToZero(b)), -1, 1);
  }

 private:
  using Traits = std::char_traits<char16_t>;

  static std::u16string_view UpToZero(std::u16string_view text) {
    return text.substr(0, text.find(u'\0'));
  }
};

}  // namespace HWR
