/*
 * Turns the language code that a client passes into the database ids and the bit set of script
 * classes that recognition works with. One constant table answers the id lookups, and a separate
 * switch chooses the script classes. GetLanguageId comes first: SelectLanguage in the recognizer
 * object calls it for the main and secondary ids, then hands the main id and the same code to
 * GetRangeValue. Nothing here changes after start-up, so the functions need no lock.
 */
#include "api/language_table.h"

#include <algorithm>

#include "api/api_log.h"

namespace HWR::api {
namespace {

// Several codes may share an id, as "en_US" and "eng" do. An entry without a third value has no
// secondary database, because secondaryId then stays kLangNone.
constexpr LanguageTableEntry kLanguages[] = {
    {"en_US", kLangEnglishUs},
    {"eng", kLangEnglishUs},
    {"ko_KR", kLangKorean, kLangEnglishUs},
    {"kor", kLangKorean, kLangEnglishUs},
    {"ko_KR-nh", kLangKorean, kLangEnglishUs},
    {"ko_KR_NoHanJa", kLangKoreanNoHanja, kLangEnglishUs},
    {"zh_CN", kLangChineseSimplified, kLangEnglishUs},
    {"chn", kLangChineseSimplified, kLangEnglishUs},
    {"zh_HK", kLangChineseHongKong, kLangEnglishUs},
    {"zh_TW", kLangChineseTaiwan, kLangEnglishUs},
    {"ja_JP", kLangJapanese, kLangEnglishUs},
    {"fr_FR", kLangFrench},
    {"de_DE", kLangGerman},
    {"it_IT", kLangItalian},
    {"es_ES", kLangSpanish},
    {"pt_PT", kLangPortuguese},
    {"ru_RU", kLangRussian},
    {"ms_MY", kLangMalay},
    {"id_ID", kLangIndonesian},
    {"tr_TR", kLangTurkish},
    {"hi_IN", kLangHindi},
    {"ar", kLangArabic},
    {"fa_IR", kLangPersian},
    {"th_TH", kLangThai},
    {"bg_BG", kLangBulgarian},
    {"kk_KZ", kLangKazakh},
    {"uk_UA", kLangUkrainian},
    {"ka_GE", kLangGeorgian},
    {"el_GR", kLangGreek},
    {"he_IL", kLangHebrew},
    {"ur_PK", kLangUrdu},
    {"vi_VN", kLangVietnamese},
    {"az_AZ", kLangAzerbaijani},
    {"ca_ES", kLangCatalan},
    {"cs_CZ", kLangCzech},
    {"da_DK", kLangDanish},
    {"ga_IE", kLangIrish},
    {"hu_HU", kLangHungarian},
    {"lt_LT", kLangLithuanian},
    {"nb_NO", kLangNorwegian},
    {"nl_NL", kLangDutch},
    {"pl_PL", kLangPolish},
    {"ro_RO", kLangRomanian},
    {"sl_SI", kLangSlovenian},
    {"sv_SE", kLangSwedish},
    {"af_ZA", kLangAfrikaans},
    {"es_US", kLangSpanishUs},
    {"et_EE", kLangEstonian},
    {"fi_FI", kLangFinnish},
    {"fr_CA", kLangFrenchCanada},
    {"hr_HR", kLangCroatian},
    {"hy_AM", kLangArmenian},
    {"is_IS", kLangIcelandic},
    {"lv_LV", kLangLatvian},
    {"mn_MN", kLangMongolian},
    {"mr_IN", kLangMarathi},
    {"pt_BR", kLangPortugueseBrazil},
    {"sk_SK", kLangSlovak},
    {"sq_AL", kLangAlbanian},
    {"sr_Cyrl_RS", kLangSerbianCyrillic},
    {"sr_Latn_RS", kLangSerbianLatin},
    {"sr_RS", kLangSerbianLatin},
    {"be_BY", kLangBelarusian},
    {"de_AT", kLangGermanAustria},
    {"en_AU", kLangEnglishAustralia},
    {"en_CA", kLangEnglishCanada},
    {"en_GB", kLangEnglishUk},
    {"es_MX", kLangSpanishMexico},
    {"nl_BE", kLangDutchBelgium},
    {"eu_ES", kLangBasque},
    {"gl_ES", kLangGalician},
    {"mk_MK", kLangMacedonian},
    {"numeric", kLangNumeric},
};

// A family's script classes, and what its range grows by with digits and with marks.
struct RangeFamily {
  uint16_t base;
  uint16_t digits = kRangeDigits;
  uint16_t marks = kRangePunctuation | kRangeSymbols;
};

// The code matters only for kLangKorean, whose entries share one id but not one range. An id that
// no case names gets plain letters.
RangeFamily FamilyOf(int id, std::string_view code) {
  constexpr uint16_t kCjkMarks = 0x58;
  constexpr uint16_t kHangulOnly = 0x06C3;
  switch (id) {
    case kLangChineseSimplified:
      return {.base = 0x4703, .marks = kCjkMarks};
    case kLangChineseHongKong:
    case kLangChineseTaiwan:
      return {.base = 0xE603, .marks = kCjkMarks};
    case kLangJapanese:
      return {.base = 0x0703, .marks = kCjkMarks};
    case kLangKorean:
      // "ko_KR" and "kor" add Hanja. "ko_KR-nh" loads the same database id but falls through to
      // the range of kLangKoreanNoHanja.
      if (code != "ko_KR-nh") return {.base = kHangulOnly | kRangeHanja};
      [[fallthrough]];
    case kLangKoreanNoHanja:
      return {.base = kHangulOnly};
    case kLangNumeric:
      // Zero growth makes the flags irrelevant: the range is 1 whichever are set.
      return {.base = 1, .digits = 0, .marks = 0};
    case kLangHindi:
    case kLangMarathi:
    case kLangArabic:
    case kLangPersian:
    case kLangThai:
      return {.base = 0x00E3};
    case kLangBulgarian:
    case kLangKazakh:
      return {.base = 0x00C3};
    default:
      return {.base = kRangeLetters};
  }
}

}  // namespace

std::span<const LanguageTableEntry> LanguageTable() { return kLanguages; }

int GetLanguageId(const char* code, int index) {
  API_LOG(kDebug, "[GetLanguageId] LanguageCode = %s, index = %d start", code, index);
  // The comparison is exact and case-sensitive. The code must not be null, as it is compared as a
  // string; SelectLanguage replaces null beforehand.
  const auto* entry = std::ranges::find(kLanguages, code, &LanguageTableEntry::code);
  int id = kLangNone;
  // An index other than 0 means the secondary id: "ja_JP" with 1 gives kLangEnglishUs, "fr_FR"
  // with 1 gives kLangNone.
  if (entry != std::end(kLanguages)) id = index == 0 ? entry->mainId : entry->secondaryId;
  API_LOG(kDebug, "[GetLanguageId] LanguageID = %d end", id);
  return id;
}

uint16_t GetRangeValue(int id, const char* code, uint16_t flags) {
  const RangeFamily family = FamilyOf(id, code);
  uint16_t range = family.base;
  // Adding acts as a union only while base, digits and marks share no bit. For simplified Chinese
  // with kWithMarks alone, 0x4703 + 0x58 gives 0x475B.
  if ((flags & kWithDigits) != 0) range += family.digits;
  if ((flags & kWithMarks) != 0) range += family.marks;
  API_LOG(kDebug, "[GetRangeValue] nLang=%d, LangCode=%s, uRnage=%d", id, code, range);
  return range;
}

uint16_t GetRangeValueNumeric(int id) {
  // Unlike GetRangeValue, which has a default family, this refuses other languages with an error
  // and 0.
  if (IsCjk(id)) return kRangeDigits;
  API_LOG(kError, "[GetRecogRangeNumericCJK] Not supported language code : nLang = %d", id);
  return 0;
}

}  // namespace HWR::api
