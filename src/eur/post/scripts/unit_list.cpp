/*
 * Moves the candidate list between the request's buffers and a flat list of units, where a record
 * travels with its code. Reading attaches records to the best candidate, which lies first, and
 * leaves the others blank. Writing splits the list at its end marks and checks the best candidate
 * before it changes anything.
 */
#include "eur/post/scripts/unit_list.h"

#include <algorithm>
#include <string>

namespace HWR::eurpost {
namespace {

// None unless there is one for each unit of the best candidate.
std::span<const stCharResultHwr> BestRecords(const stGlobalParamHcr& param) {
  const auto records = param.CharResult.First(param.ResultNum);
  const size_t length = param.CandBuf.Best().size();
  return records.first(records.size() < length ? 0 : length);
}

std::vector<std::u16string> TextsOf(const UnitList& units) {
  std::vector<std::u16string> texts(1);
  for (const Unit& unit : units) {
    if (unit.code == kCandidateEnd) {
      texts.emplace_back();
    } else {
      texts.back() += unit.code;
    }
  }
  // Each end mark opens a new text, so the one behind the last mark is surplus: two candidates
  // make three texts.
  texts.pop_back();
  return texts;
}

}  // namespace

UnitList ReadUnits(const stGlobalParamHcr& param) {
  const auto codes = param.CandBuf.Used();
  const auto records = BestRecords(param);
  UnitList units(codes.size());
  for (size_t i = 0; i < codes.size(); ++i) units[i].code = codes[i];
  for (size_t i = 0; i < records.size(); ++i) units[i].record = records[i];
  return units;
}

bool WriteUnits(const UnitList& units, stGlobalParamHcr& param) {
  const std::vector<std::u16string> texts = TextsOf(units);
  if (texts.empty()) return true;

  const size_t bestLength = texts.front().size();
  // Asked before the writes below, because the answer depends on ResultNum and on the buffer that
  // Clear empties.
  const bool hasRecords = !BestRecords(param).empty();
  if (bestLength > kMaxCandidateLength || bestLength + 2 > param.CandBuf.Capacity()) return false;
  if (hasRecords) {
    if (bestLength > param.CharResult.Capacity()) return false;
    param.ResultNum = static_cast<int32_t>(bestLength);
    for (int i = 0; i < param.ResultNum; ++i) param.CharResult.Set(i, units[i].record);
  }

  param.CandBuf.Clear();
  size_t written = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].size() > kMaxCandidateLength || !param.CandBuf.Append(texts[i])) continue;
    // Scores close up with the candidates: if the second of three is left out, the third score
    // moves to index 1.
    if (i < param.candScores.size()) param.candScores[written++] = param.candScores[i];
  }
  return true;
}

Unit Joined(char16_t code, const Unit& first, const Unit& second) {
  Unit joined{code, first.record};
  const stCharResultHwr& added = second.record;
  for (int run = 0; run < std::min<int>(added.RunNum, kMaxRuns); ++run) {
    AddRun(joined.record, {added.RunStart[run], static_cast<size_t>(added.RunPointNum[run])});
  }
  return joined;
}

}  // namespace HWR::eurpost
