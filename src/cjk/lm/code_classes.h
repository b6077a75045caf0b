// The classes of codes that the thresholds, the Korean spacing and the search for Latin words
// share.
#pragma once

#include "core/ideographs.h"
#include "core/text.h"

namespace HWR::lm {

inline constexpr char16_t kEllipsis = u'\u2026';
inline constexpr char16_t kIdeographicComma = u'\u3001';
inline constexpr char16_t kIdeographicStop = u'\u3002';

// The ranges leave out the space, '_' and '`', so these three are not marks: the third range ends
// at '^', just before '_'.
constexpr bool IsAsciiMark(char16_t code) {
  return InRange(code, u'!', u'/') || InRange(code, u':', u'@') || InRange(code, u'[', u'^') ||
         InRange(code, u'{', u'~');
}

constexpr bool IsNonAsciiMark(char16_t code) {
  return IsIn(code,
              u"£×÷…€、"
              u"\u060C\u061B\u061F\u066A\u066B\u066C"                      // Arabic
              u"\u093C\u094D\u0964"                                        // Devanagari
              u"\u0E2F\u0E3F\u0E46\u0E4C\u0E4D\u0E4E\u0E4F\u0E5A\u0E5B");  // Thai
}

// Candrabindu, anusvara and visarga.
constexpr bool IsDevanagariModifier(char16_t code) { return InRange(code, 0x0901, 0x0903); }

// The classes overlap, so the order of tests matters to a caller: '、' is both a mark code and
// Japanese script, while '。' is Japanese script but no mark code.
constexpr bool IsMarkCode(char16_t code) {
  return IsAsciiMark(code) || IsNonAsciiMark(code) || IsDevanagariModifier(code);
}

constexpr bool IsHangulJamo(char16_t code) { return InRange(code, 0x3131, 0x318C); }
constexpr bool IsKanaOrCjkMark(char16_t code) { return InRange(code, 0x3001, 0x30FE); }

constexpr bool IsJapaneseScript(char16_t code) {
  return IsAnyIdeograph(code) || IsKanaOrCjkMark(code);
}
// Ideographs count here and in IsJapaneseScript, so one alone cannot tell the two scripts apart;
// kana or Hangul can.
constexpr bool IsKoreanScript(char16_t code) {
  return IsAnyIdeograph(code) || IsHangulJamo(code) || IsHangulSyllable(code);
}

}  // namespace HWR::lm
