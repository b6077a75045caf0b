/*
 * Fills the candidate buffer and character records of a request that has no decoded text.
 * AnswerWithDotsOrSymbols takes the found symbols, or else the dots, and both go through Answer,
 * which keeps text and records in step. AnswerWithDefaults writes to the buffers directly. `info`
 * is const, yet its `param` is written through it.
 */
#include "eur/recog/fallback_answer.h"

#include <algorithm>
#include <string>

namespace HWR::eur {
namespace {

stCharResultHwr RecordOf(InkView run, int lineIndex = 0) {
  stCharResultHwr record = InklessRecord(lineIndex);
  AddRun(record, run);
  return record;
}

// One candidate with a record for each character, cut to what both buffers hold.
void Answer(stGlobalParamHcr& param, std::u16string_view text,
            std::span<const stCharResultHwr> records) {
  // The subtraction is unsigned, so the capacity is raised to 2 first: 10 leaves 8 characters, and
  // 1 leaves none instead of wrapping round.
  text = text.substr(0, std::max<size_t>(param.CandBuf.Capacity(), 2) - 2);
  if (!param.CharResult.IsNull()) text = text.substr(0, param.CharResult.Capacity());
  param.CandBuf.Clear();
  if (!text.empty()) param.CandBuf.Append(text);
  param.CharResult.Assign(records.first(text.size()));
  param.ResultNum = static_cast<int32_t>(text.size());
}

void AnswerWithDots(const stGlobalInfoEurHcr& info) {
  const size_t count =
      std::min(info.fullStopList.size() + info.dotLineList.size(), info.strokes.size());
  std::u16string text;
  std::vector<stCharResultHwr> records;
  // One or three dots make a single character whose record takes all the ink but its last pair;
  // other counts give one full stop for each stroke taken. Zero leaves text and records empty.
  if (count == 1 || count == 3) {
    text = count == 1 ? u"." : u"…";
    records.push_back(RecordOf(info.ink.first(info.ink.size() - 1)));
  } else {
    text.assign(count, u'.');
    for (size_t i = 0; i < count; ++i) {
      records.push_back(RecordOf(info.strokes[i].PointsIn(info.ink)));
    }
  }
  // Replaces characters one for one, so three dots read as a single 1.
  if (info.param.LangID == kLangNumeric) std::ranges::fill(text, u'1');
  Answer(info.param, text, records);
}

void AnswerWithSymbols(const stGlobalInfoEurHcr& info) {
  std::u16string text;
  std::vector<stCharResultHwr> records;
  for (const tagTSFinderSymInfo& symbol : info.symbolList) {
    const stStrokeInfoHcr& last = info.strokes[symbol.startStroke + symbol.strokeNum - 1];
    const int start = info.strokes[symbol.startStroke].start;
    // One past the pair that follows the stroke's points: start 10 with 5 points gives 16. The
    // last symbol also takes the ink's end mark when that comes next.
    int end = last.start + last.pointNum + 1;
    const bool isLastSymbol = &symbol == &info.symbolList.back();
    if (isLastSymbol && end < std::ssize(info.ink) && IsInkEnd(info.ink[end])) ++end;
    text += symbol.code;
    records.push_back(RecordOf(info.ink.subspan(start, end - start), symbol.lineIndex));
  }
  Answer(info.param, text, records);
}

std::u16string_view DefaultMarks(int language) {
  if (IsAnyOf(language, kLangRussian, kLangBulgarian, kLangKazakh, kLangUkrainian)) return u".,";
  const bool withApostrophe = InRange(language, kLangEnglishUs, kLangSpanish) ||
                              InRange(language, kLangRomanian, kLangVietnamese) ||
                              InRange(language, kLangGreek, kLangHebrew) ||
                              InRange(language, kLangEnglishUk, kLangPortugueseBrazil);
  return withApostrophe ? u".,'" : u"";
}

}  // namespace

void AnswerWithDotsOrSymbols(const stGlobalInfoEurHcr& info) {
  if (info.symbolList.empty()) {
    AnswerWithDots(info);
  } else {
    AnswerWithSymbols(info);
  }
}

void AnswerWithDefaults(stGlobalParamHcr& param) {
  if ((param.CodeRange & (kRangePunctuation | kRangeSymbols)) != 0) {
    // Each mark is a candidate of its own, while the single record below takes the whole ink.
    for (const char16_t mark : DefaultMarks(param.LangID)) param.CandBuf.Append({&mark, 1});
  }
  if (param.CharResult.Set(0, RecordOf(param.Ink()))) param.ResultNum = 1;
}

}  // namespace HWR::eur
