/*
 * Replaces each emoticon code in the candidates by its text. SpellOut also notes which position
 * each unit of the best candidate came from, and MoveRecords and MoveLatinWords use these notes to
 * carry ink records and word ranges over to the new positions. Candidates without such codes leave
 * the request untouched.
 */
#include "cjk/lm/lines/emoticons.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace HWR {
namespace {

// A code's distance from here is its row: 0xF012 is row 2, "T-T" in the Chinese table.
constexpr char16_t kFirstEmoticon = 0xF010;

// By code, from kFirstEmoticon on. An empty text marks a code that is not in use.
// clang-format off
constexpr std::u16string_view kChineseEmoticons[] = {
    u"T_T",  u"n_n", u"T-T", u":-/", u"@~",   u"~@",  u"@_",  u"_@",    // F010
    u"o.0",  u"o.O", u"o_o", u"o_O", u"o_0",  u"O_o", u"0_o", u"O_O",   // F018
    u"0_0",  u"°o°", u"@@",  u":P",  u"",     u"-P",  u"-.-", u"-_-",   // F020
    u":-(",  u";-(", u">_>", u">.<", u">\"<", u">_<", u"::",  u"><",    // F028
    u"",     u"_^",  u"@^",  u":-",  u"-)",   u"-^",  u"&^",  u"o^",    // F030
    u"O^",   u"0^",  u"W^",  u"B-",  u"",     u"_Q",  u"_T",  u"_n",    // F038
    u"-T",   u"",    u"-/",  u".0",  u".O",   u"_o",  u"_O",  u"_0",    // F040
    u"o°",   u".-",  u"_-",  u"-(",  u";-",   u"_>",  u".<",  u"\"<",   // F048
    u"_<",   u"^_^", u"^@^", u":)",  u":-)",  u":D",  u"^^",  u"^-^",   // F050
    u")Y",   u"^&^", u"^o^", u"^O^", u"^0^",  u"^W^", u"B-)", u"Q_Q",   // F058
};

// Place gives the code, so an entry put in the middle would shift all later ones. The table ends
// at 0xF049; 0xF050 is an emoticon in Chinese only.
constexpr std::u16string_view kJapaneseEmoticons[] = {
    u"^_^",   u"_^",   u"(^^)", u"^^",   u"^-^",   u"-^",    u"^.^", u"^.",    // F010
    u".^",    u"~_~",  u"_~",   u"^。^", u"^。",   u"。^",   u"^O^", u"O^",    // F018
    u"^0^",   u"0^",   u"^o^",  u"o^",   u"~0~",   u"0~",    u"~O~", u"O~",    // F020
    u"^v^",   u"v^",   u"^u^",  u"u^",   u"§^。",  u"^§",    u")v",  u")V",    // F028
    u"T-T",   u"T-",   u"T.T",  u"T.",   u"^_^;",  u"_^;",   u"^^;", u"・・",  // F030
    u"・・;", u"・;)", u"(・",  u"・)",  u"・-・", u"・_・", u"?_?", u"@_@",   // F038
    u"O.O",   u"0.0",  u"(-",   u"メ)",  u"-メ",   u">_<",   u"_<",  u">。<",  // F040
    u">。",   u"p_-",                                                          // F048
};
// clang-format on

// Empty for a code that is no emoticon.
std::u16string_view EmoticonText(char16_t code, int language) {
  // Stays empty for other languages, so no code passes the row check.
  std::span<const std::u16string_view> table;
  if (IsChinese(language)) table = kChineseEmoticons;
  if (IsJapanese(language)) table = kJapaneseEmoticons;
  const int row = code - kFirstEmoticon;
  return row >= 0 && row < std::ssize(table) ? table[row] : u"";
}

// `source` never decreases, which the binary search needs. "a", 0xF010, "b" in Chinese gives
// "aT_Tb" with sources 0, 1, 1, 1, 2, so PositionOf(2) is 4.
struct SpelledOut {
  std::u16string text;
  std::vector<int> source;  // for each unit, the position that it came from

  // Where the units begin that came from `position` or later.
  int PositionOf(int position) const {
    return static_cast<int>(std::ranges::lower_bound(source, position) - source.begin());
  }
};

// A text that grows too long is cut, but never inside an emoticon.
SpelledOut SpellOut(std::u16string_view candidate, int language) {
  SpelledOut result;
  for (int at = 0; at < std::ssize(candidate); ++at) {
    std::u16string_view units = EmoticonText(candidate[at], language);
    if (units.empty()) units = candidate.substr(at, 1);
    // Stops at the first piece that does not fit, even if a later, shorter one would.
    if (result.text.size() + units.size() > kMaxCandidateLength) break;
    result.text += units;
    result.source.resize(result.text.size(), at);
  }
  return result;
}

void MoveRecords(const SpelledOut& best, stGlobalParamHcr& param) {
  const auto old = param.CharResult.First(param.ResultNum);
  std::vector<stCharResultHwr> records;
  for (const int from : best.source) {
    // All units of one emoticon repeat the record of its code. Units beyond the old records get
    // one without ink.
    records.push_back(from < std::ssize(old) ? old[from] : InklessRecord());
  }
  const int written = param.CharResult.Assign(records);
  // Without a record array the count still follows the new text.
  param.ResultNum = param.CharResult.IsNull() ? static_cast<int>(records.size()) : written;
}

void MoveLatinWords(const SpelledOut& best, AllEngWord& words) {
  for (int index = 0; index < words.GetWordNum(); ++index) {
    EngWord& word = *words.GetWord(index);
    const int start = best.PositionOf(word.GetStartCharID());
    // The length has to be set first, as it is worked out from the old start. For 0xF010 at 1 and
    // "cat" at 2, the start becomes 4 and the length stays 3.
    word.SetCharNum(best.PositionOf(word.GetStartCharID() + word.GetCharNum()) - start);
    word.SetStartCharID(start);
  }
}

}  // namespace

bool IsEmoChar2(char16_t code, int language) { return !EmoticonText(code, language).empty(); }

void EmoConvert(stGlobalParamHcr& param) {
  const auto isEmoticon = [&](uint16_t unit) { return IsEmoChar2(unit, param.LangID); };
  if (std::ranges::none_of(param.CandBuf.Used(), isEmoticon)) return;

  // The best candidate has to be mapped before Assign replaces the texts.
  const SpelledOut best = SpellOut(param.CandBuf.Best(), param.LangID);
  MoveRecords(best, param);
  if (param.AllEngWord) MoveLatinWords(best, *param.AllEngWord);

  std::vector<std::u16string> candidates = param.CandBuf.Read();
  for (std::u16string& candidate : candidates) candidate = SpellOut(candidate, param.LangID).text;
  param.CandBuf.Assign(candidates);
}

}  // namespace HWR
