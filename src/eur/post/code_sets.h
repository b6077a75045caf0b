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
constexpr bool IsGerman(int language) { return IsAnyOf(language, kLangGerman, kLangGermanAustria); }
constexpr bool IsSpanish(int language) {
  return IsAnyOf(language, kLangSpanish, kLangSpanishUs, kLangSpanishMexico);
}
constexpr bool IsPortuguese(int language) {
  return IsAnyOf(language, kLangPortuguese, kLangPortugueseBrazil);
}
constexpr bool IsIberian(int language) {
  return IsSpanish(language) || IsPortuguese(language) || language == kLangCatalan;
}
// Macedonian has no rules of its own and is not among them.
constexpr bool IsCyrillic(int language) {
  return IsAnyOf(language, kLangRussian, kLangBulgarian, kLangKazakh, kLangUkrainian,
                 kLangMongolian, kLangBelarusian, kLangSerbianCyrillic);
}
// These share the rules for rows of dots and for Turkish letters.
constexpr bool IsDotGroupLanguage(int language) {
  return IsAnyOf(language, kLangMalay, kLangTurkish, kLangThai, kLangIndonesian);
}
constexpr bool IsRightToLeft(int language) {
  return IsArabicScript(language) || language == kLangHebrew;
}

// Numbers, phone numbers and sums.
constexpr bool IsNumericType(int textType) {
  return InRange(textType, kTypeNumber, kTypeCalculator);
}

inline constexpr char16_t kArabicComma = 0x060C;
inline constexpr char16_t kDanda = 0x0964;

// `ranges` holds pairs of a first and a last code:  IsInRanges(code, u"AZaz")
constexpr bool IsInRanges(char16_t code, std::u16string_view ranges) {
  for (size_t i = 0; i + 1 < ranges.size(); i += 2) {
    if (InRange(code, ranges[i], ranges[i + 1])) return true;
  }
  return false;
}

// A code of `from` becomes the one at the same place in `to`.
constexpr void Translate(char16_t& code, std::u16string_view from, std::u16string_view to) {
  if (const size_t place = from.find(code); place != from.npos) code = to[place];
}

constexpr bool IsCyrillicLetter(char16_t code) {
  return IsInRanges(code, u"\u0410\u044F") || IsIn(code, u"ЁёЄєІіЇїЎўҐґҒғҚқҺһҢңҮүҰұӘәӨө");
}

constexpr bool IsArabicLetter(char16_t code) {
  return IsInRanges(code, u"\u0600\u06FF\u0750\u077F\u08A0\u08FF\uFB50\uFDFF\uFE70\uFEFF");
}

constexpr bool IsClosingPunctuation(char16_t code) { return IsIn(code, u"!\"'),.:;?]}…"); }

// Marks that follow the word before them without a space, unless they are NeverAttach.
constexpr bool IsAttachPunctuation(char16_t code) {
  return IsIn(code, u"!\"#$%&'()*+,-./:;<=>?@[\\]_{|}~£…€");
}

// The ASCII marks without the grave accent, and the quotes and currency signs used with them.
constexpr bool IsPunctuation(char16_t code) {
  return IsInRanges(code, u"!/:@[_{~") || IsIn(code, u"£«»‘’“„€₴");
}
constexpr bool IsAsciiClass(char16_t code) { return IsAsciiAlnum(code) || IsPunctuation(code); }

// The alphabets. A language that is not listed has no letters.
bool IsUpperCaseByLang(int language, char16_t code);
bool IsLowerCaseByLang(int language, char16_t code);
inline bool IsLetterOf(int language, char16_t code) {
  return IsUpperCaseByLang(language, code) || IsLowerCaseByLang(language, code);
}

}  // namespace HWR::eurpost
