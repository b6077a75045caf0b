/*
 * Tells whether a code is a capital or a small letter of a language. AlphabetOf supplies the
 * script and the letters to look up, and the two public functions combine them with the ASCII
 * letters and the Vietnamese tone letters.
 */
#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

enum Script { kNoScript, kLatin, kCyrillic };

// A Latin alphabet lists only what it has besides A to Z.
struct Alphabet {
  // The default, with both lists empty, stands for a language without letters.
  Script script = kNoScript;
  std::u16string_view upper;
  std::u16string_view lower;
};

// The lists serve for membership only. Their order and length differ between the cases, so a
// capital cannot be turned into its small letter by its place in them.
Alphabet AlphabetOf(int language) {
  switch (language) {
    case kLangEnglishUs:
    case kLangMalay:
    case kLangEnglishUk:
    case kLangEnglishAustralia:
    case kLangEnglishCanada:
    case kLangIndonesian:
      // Empty lists still differ from the default below: the Latin script lets A to Z through.
      return {kLatin, u"", u""};
    case kLangFrench:
    case kLangFrenchCanada:
      return {kLatin, u"ÀÂÇÈÉÊËÎÏÔÙÛÜ", u"àâçèéêëîïôùûü"};
    case kLangGerman:
    case kLangGermanAustria:
      // The small letters have the ß in front and no partner for it among the capitals.
      return {kLatin, u"ÄËÖÜ", u"ßäëöü"};
    case kLangItalian:
      return {kLatin, u"ÀÈÉÌÒÓÙ", u"àèéìòóù"};
    case kLangPortuguese:
    case kLangPortugueseBrazil:
      return {kLatin, u"ÀÁÂÃÇÉÊÍÓÔÕÚÜ", u"àáâãçéêíóôõúü"};
    case kLangSpanish:
    case kLangSpanishUs:
    case kLangSpanishMexico:
      return {kLatin, u"ÁÉÍÑÓÚÜ", u"áéíñóúü"};
    case kLangTurkish:
      return {kLatin, u"ÇÖÜĞİŞ", u"çöüğış"};
    case kLangRomanian:
      return {kLatin, u"ÂÎĂȘȚ", u"âéîășț"};
    case kLangCzech:
      return {kLatin, u"ÁÉÍÓÚÝČĎĚŇŘŠŤŮŽ", u"áéíóúýčďěňřšťůž"};
    case kLangPolish:
      return {kLatin, u"ÓĄĆĘŁŃŚŹŻ", u"óąćęłńśźż"};
    case kLangSlovenian:
      return {kLatin, u"ÖÜĆČĐŠŽ", u"öüćčđšž"};
    case kLangDanish:
      return {kLatin, u"ÅÆÉÓØ", u"áåæéóø"};
    case kLangNorwegian:
      return {kLatin, u"ÂÅÆÈÉÊÒÓÔØ", u"âåæèéêòóôø"};
    case kLangDutch:
    case kLangDutchBelgium:
      return {kLatin, u"ÄÈÉËÏÖÜ", u"äèéëïöü"};
    case kLangSwedish:
      return {kLatin, u"ÀÄÅÉÖÜ", u"àäåéöü"};
    case kLangIrish:
      return {kLatin, u"ÁÉÍÓÚ", u"áéíóú"};
    case kLangHungarian:
      return {kLatin, u"ÁÉÍÓÖÚÜŐŰ", u"áéíóöúüőű"};
    case kLangLithuanian:
      return {kLatin, u"ĄČĖĘĮŠŪŲŽ", u"ąčėęįšūųž"};
    case kLangCatalan:
      return {kLatin, u"ÀÇÈÉÍÏÒÓÚÜ", u"àçèéíïòóúü"};
    case kLangAzerbaijani:
      return {kLatin, u"ÇÖÜĞİŞƏ", u"çöüğışə"};
    case kLangVietnamese:
      // Only the letters outside the block from 0x1EA0 are listed; IsVietnameseToneLetter covers
      // that block.
      return {kLatin, u"ÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝĂĐĨŨƠƯ", u"àáâãèéêìíòóôõùúýăđĩũơư"};
    case kLangRussian:
      // Ё leads the capitals, while ё closes the small letters.
      return {kCyrillic, u"ЁАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
              u"абвгдежзийклмнопрстуфхцчшщъыьэюяё"};
    case kLangBulgarian:
      return {kCyrillic, u"ЍАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ", u"абвгдежзийклмнопрстуфхцчшщъьюяѝ"};
    case kLangKazakh:
      return {kCyrillic, u"ЁІАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҒҚҢҮҰҺӘӨ",
              u"абвгдежзийклмнопрстуфхцчшщъыьэюяёіғқңүұһәө"};
    case kLangUkrainian:
      return {kCyrillic, u"ЄІЇАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЮЯҐ",
              u"абвгдежзийклмнопрстуфхцчшщьюяєіїґ"};
    case kLangMongolian:
    case kLangBelarusian:
    case kLangSerbianCyrillic:
      // One wide list serves all three languages, so it also accepts letters that a single one of
      // them does not use.
      return {kCyrillic, u"ЁЄІЇЍАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯҐҒҚҢҮҰҺӘӨ",
              u"абвгдежзийклмнопрстуфхцчшщъыьэюяёєіїѝґғқңүұһәө"};
    default:
      // Both questions are then answered with no for every code, A to Z included.
      return {};
  }
}

// Capitals and small letters alternate in this block.
bool IsVietnameseToneLetter(int language, char16_t code) {
  // Even codes are capitals and odd ones small: 0x1EA0 is Ạ and 0x1EA1 is ạ. The callers rely on
  // this when they test the remainder.
  return language == kLangVietnamese && InRange(code, 0x1EA0, 0x1EF9);
}

}  // namespace

bool IsUpperCaseByLang(int language, char16_t code) {
  // This has to come before the lists, which do not hold these letters.
  if (IsVietnameseToneLetter(language, code)) return code % 2 == 0;
  const Alphabet alphabet = AlphabetOf(language);
  // For an ASCII capital the script alone decides. In Russian a Latin 'A' is therefore no capital,
  // although the Cyrillic one that looks the same is.
  return IsAsciiUpper(code) ? alphabet.script == kLatin : IsIn(code, alphabet.upper);
}

bool IsLowerCaseByLang(int language, char16_t code) {
  if (IsVietnameseToneLetter(language, code)) return code % 2 == 1;
  const Alphabet alphabet = AlphabetOf(language);
  return IsAsciiLower(code) ? alphabet.script == kLatin : IsIn(code, alphabet.lower);
}

}  // namespace HWR::eurpost
