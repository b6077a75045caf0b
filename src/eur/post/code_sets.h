// The sets of codes, languages and text types that more than one pass asks for.
#pragma once

#include <string_view>

#include "core/language.h"
#include "core/text.h"

namespace HWR::eurpost {

constexpr bool IsEnglish(int language) {
  return language == kLangEnglishUs || InRange(language, kLangEnglishUk, kLangEnglishCanada);
}
constexpr bool IsFrench(int language) { return IsAnyOf(language, kLangFrench, kLangFrenchCanada); }
constexpr bool IsRightToLeft(int language) {
  return IsArabicScript(language) || language == kLangHebrew;
}

// Numbers, phone numbers and sums.
constexpr bool IsNumericType(int textType) {
  return InRange(textType, kTypeNumber, kTypeCalculator);
}

inline constexpr char16_t kDanda = 0x0964;

// `ranges` holds pairs of a first and a last code:  IsInRanges(code, u"AZaz")
constexpr bool IsInRanges(char16_t code, std::u16string_view ranges) {
  for (size_t i = 0; i + 1 < ranges.size(); i += 2) {
    if (InRange(code, ranges[i], ranges[i + 1])) return true;
  }
  return false;
}

constexpr bool IsArabicLetter(char16_t code) {
  return IsInRanges(code, u"\u0600\u06FF\u0750\u077F\u08A0\u08FF\uFB50\uFDFF\uFE70\uFEFF");
}

constexpr bool IsClosingPunctuation(char16_t code) { return IsIn(code, u"!\"'),.:;?]}…"); }

// Marks that follow the word before them without a space, unless they are NeverAttach.
constexpr bool IsAttachPunctuation(char16_t code) {
  return IsIn(code, u"!\"#$%&'()*+,-./:;<=>?@[\\]_{|}~£…€");
}

// Printable ASCII without the grave accent, and the quotes and currency signs used with it.
constexpr bool IsAsciiClass(char16_t code) {
  return (InRange(code, u'!', u'~') && code != u'`') || IsIn(code, u"€₴“„‘’»£«");
}

// The alphabets. A language that is not listed has no letters.
bool IsUpperCaseByLang(int language, char16_t code);
bool IsLowerCaseByLang(int language, char16_t code);

}  // namespace HWR::eurpost
