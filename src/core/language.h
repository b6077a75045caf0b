// Language ids, and the other settings that choose how ink is read.
#pragma once

#include <cstdint>

#include "core/numeric.h"

namespace HWR {

// The id that a database stores for itself. Unnamed values below kLangLimit may occur in a file, so
// ids travel as plain integers.
enum Language : int16_t {
  kLangNone = -1,
  kLangChineseSimplified = 0,
  kLangKorean = 1,
  kLangKoreanNoHanja = 2,
  kLangEnglishUs = 10,
  kLangFrench = 11,
  kLangGerman = 12,
  kLangItalian = 13,
  kLangPortuguese = 14,
  kLangSpanish = 15,
  kLangRussian = 16,
  kLangJapanese = 83,
  kLangChineseHongKong = 84,
  kLangChineseTaiwan = 85,
  kLangNumeric = 86,
  kLangMalay = 87,
  kLangTurkish = 88,
  kLangHindi = 89,
  kLangThai = 90,
  kLangArabic = 91,
  kLangPersian = 92,
  kLangRomanian = 93,
  kLangCzech = 94,
  kLangPolish = 95,
  kLangSlovenian = 96,
  kLangDanish = 97,
  kLangNorwegian = 98,
  kLangDutch = 99,
  kLangSwedish = 100,
  kLangIrish = 101,
  kLangHungarian = 102,
  kLangLithuanian = 103,
  kLangCatalan = 104,
  kLangAzerbaijani = 105,
  kLangVietnamese = 106,
  kLangBulgarian = 107,
  kLangKazakh = 108,
  kLangUkrainian = 109,
  kLangGreek = 110,
  kLangGeorgian = 111,
  kLangUrdu = 112,
  kLangHebrew = 113,
  kLangAlbanian = 200,
  kLangArmenian = 201,
  kLangCroatian = 202,
  kLangFinnish = 203,
  kLangIcelandic = 204,
  kLangSlovak = 206,
  kLangAfrikaans = 207,
  kLangLatvian = 208,
  kLangMongolian = 209,
  kLangEstonian = 210,
  kLangMarathi = 211,
  kLangBelarusian = 212,
  kLangBasque = 213,
  kLangGalician = 214,
  kLangMacedonian = 215,
  kLangSerbianLatin = 216,
  kLangSerbianCyrillic = 217,
  kLangEnglishUk = 300,
  kLangEnglishAustralia = 301,
  kLangEnglishCanada = 302,
  kLangSpanishUs = 310,
  kLangSpanishMexico = 311,
  kLangFrenchCanada = 320,
  kLangPortugueseBrazil = 330,
  kLangGermanAustria = 340,
  kLangIndonesian = 350,
  kLangDutchBelgium = 360,
  kLangLimit = 361,
};

constexpr bool IsTraditionalChinese(int id) {
  return IsAnyOf(id, kLangChineseHongKong, kLangChineseTaiwan);
}
constexpr bool IsChinese(int id) {
  return id == kLangChineseSimplified || IsTraditionalChinese(id);
}
constexpr bool IsJapanese(int id) { return id == kLangJapanese; }
constexpr bool IsKorean(int id) { return IsAnyOf(id, kLangKorean, kLangKoreanNoHanja); }
constexpr bool IsCjk(int id) { return IsChinese(id) || IsJapanese(id) || IsKorean(id); }
constexpr bool IsDevanagari(int id) { return IsAnyOf(id, kLangHindi, kLangMarathi); }
constexpr bool IsArabicScript(int id) { return IsAnyOf(id, kLangArabic, kLangPersian, kLangUrdu); }

// Bits of a code range. Those above kRangeSymbols mean different things in different languages.
inline constexpr uint16_t kRangeLowerCase = 0x0001;
inline constexpr uint16_t kRangeUpperCase = 0x0002;
inline constexpr uint16_t kRangeLetters = kRangeLowerCase | kRangeUpperCase;
inline constexpr uint16_t kRangeDigits = 0x0004;
inline constexpr uint16_t kRangePunctuation = 0x0008;
inline constexpr uint16_t kRangeSymbols = 0x0010;
inline constexpr uint16_t kRangeChinesePictures = 0x0020;  // These four run a symbol finder.
inline constexpr uint16_t kRangeJapanesePictures = 0x0080;
inline constexpr uint16_t kRangeKoreanPictures = 0x0100;
inline constexpr uint16_t kRangeEuropeanPictures = 0x0200;
inline constexpr uint16_t kRangeCjkScript = 0x0400;  // ideographs, kana and Hangul
inline constexpr uint16_t kRangeHanja = 0x0800;
inline constexpr uint16_t kRangeTraditionalVariant = 0x2000;

enum RecognitionMode : int16_t { kModeChar = 0, kModeLine = 2, kModeLines = 3 };

enum RecognitionType : int16_t {
  kTypeText = 0,
  kTypeEmail = 1,
  kTypeUrl = 2,
  kTypeNumber = 3,
  kTypePhone = 4,
  kTypeCalculator = 5,
  kTypeEntity = 6,
};

// The types that hold Latin letters and digits whatever the language.
constexpr bool IsLatinOnlyType(int type) { return InRange(type, kTypeEmail, kTypeEntity); }

}  // namespace HWR
