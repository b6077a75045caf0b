#include "eur/post/output/candidate.h"

#include <algorithm>

#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

std::u16string LookAlikesOf(char16_t code) {
  // A code, and then its look-alikes in the order in which they are offered.
  static constexpr std::u16string_view kLookAlikes[] = {
      u"',",  u",'",  u"-_",  u"_-", u"1|", u"|1", u"0oO", u"Oo0", u"o0O",
      u"2zZ", u"Z2z", u"z2Z", u"Cc", u"cC", u"Pp", u"pP",  u"Ss",  u"sS",
      u"Uu",  u"uU",  u"Vv",  u"vV", u"Ww", u"wW", u"Xx",  u"xX"};
  for (const std::u16string_view row : kLookAlikes) {
    if (row.front() == code) return std::u16string(row.substr(1));
  }
  return {};
}

bool HoldsText(std::span<const Candidate> candidates, std::u16string_view text) {
  return std::ranges::find(candidates, text, &Candidate::text) != candidates.end();
}

bool IsSeparator(char16_t unit) { return unit == u' ' || unit == u'\n'; }

// Asks `drops` about each unit in turn.
template <typename Predicate>
void RemoveUnits(Candidate& candidate, Predicate drops) {
  size_t kept = 0;
  for (size_t i = 0; i < candidate.text.size(); ++i) {
    if (drops(candidate.text[i])) continue;
    candidate.text[kept] = candidate.text[i];
    candidate.records[kept++] = candidate.records[i];
  }
  candidate.text.resize(kept);
  candidate.records.resize(kept);
}

}  // namespace

void AddLookAlikeCandidates(Candidates& candidates) {
  const auto shortest = std::ranges::min_element(
      candidates, {}, [](const Candidate& candidate) { return candidate.text.size(); });
  if (shortest == candidates.end() || shortest->text.size() != 1) return;

  constexpr size_t kLastPlace = kMaxCandidates - 1;
  for (size_t i = 0; i < std::min(candidates.size(), kLastPlace); ++i) {
    if (candidates[i].text.size() != 1) continue;
    std::u16string codes = LookAlikesOf(candidates[i].text.front());
    std::erase_if(codes, [&](char16_t code) { return HoldsText(candidates, {&code, 1}); });
    codes.resize(std::min(codes.size(), kLastPlace - i));
    candidates.resize(std::min(candidates.size(), kMaxCandidates - codes.size()));

    for (const char16_t code : codes) {
      Candidate alternative = candidates[i];
      alternative.text.front() = code;
      candidates.insert(candidates.begin() + ++i, std::move(alternative));
    }
  }
}

// A candidate of separators alone holds no unit that is not a digit: it stays, and is left empty
// unless it is the first.
void KeepDigitCandidates(Candidates& candidates) {
  for (size_t i = 1; i < candidates.size(); ++i) RemoveUnits(candidates[i], IsSeparator);
  std::erase_if(candidates, [](const Candidate& candidate) {
    return !std::ranges::all_of(
        candidate.text, [](char16_t unit) { return IsAsciiDigit(unit) || IsSeparator(unit); });
  });
}

void RemoveRepeatedThaiMarks(Candidates& candidates) {
  for (size_t i = 1; i < candidates.size(); ++i) {
    char16_t previous = 0;
    RemoveUnits(candidates[i], [&](char16_t unit) {
      const bool repeats =
          unit == previous && IsInRanges(unit, u"\u0E31\u0E31\u0E34\u0E3A\u0E47\u0E4E");
      previous = repeats ? u'\0' : unit;  // What follows a dropped mark always stays.
      return repeats;
    });
  }
}

void RemoveDuplicates(Candidates& candidates) {
  Candidates distinct;
  for (Candidate& candidate : candidates) {
    if (!HoldsText(distinct, candidate.text)) distinct.push_back(std::move(candidate));
  }
  candidates = std::move(distinct);
}

void RefineCandidates(Candidates& candidates, const stGlobalParamHcr& param) {
  if (param.LangID != kLangNumeric && !IsNumericType(param.TextType)) {
    AddLookAlikeCandidates(candidates);
    if (param.CodeRange == kRangeDigits) KeepDigitCandidates(candidates);
  }
  if (param.LangID == kLangThai) RemoveRepeatedThaiMarks(candidates);
  RemoveDuplicates(candidates);
}

}  // namespace HWR::eurpost
