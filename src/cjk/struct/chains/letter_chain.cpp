// Latin letters, digits and marks written inside Chinese or Korean text. Unlike the other chains,
// this one leaves the list in place while the rules run, and only then moves the deferred codes.
#include "cjk/struct/chains/letter_rules.h"
#include "cjk/struct/chains/symbol_chains.h"

namespace HWR::structural {
namespace {

// Each deferred code moves behind the first kept code that began below it.
void MergeByStartingRank(const Candidate& c, std::u16string_view kept,
                         const cjk::CandidateList& start) {
  if (c.deferred.empty() || FindInCand(c.deferred.front(), start) >= FindInCand(kept.back(), start))
    return;

  std::u16string merged;
  int copied = 0;
  for (const char16_t code : kept) {
    if (IsIn(code, merged)) continue;
    merged += code;
    if (const int rank = FindInCand(code, start); rank != cjk::kAbsent) {
      if (copied < rank) merged += start.Codes().substr(copied, rank - copied);
      copied = rank + 1;
    }
    if (std::ssize(merged) > start.Count()) break;
  }
  merged.copy(c.tpl.codes.data(), c.tpl.codes.size());
}

// When the rules keep nothing, a small straight stroke beside a character is a mark. 0 for none.
char16_t LoneMark(const CharView& c) {
  const bool high = IsLevelWithPreviousTop(c);
  const bool low = IsLevelWithPreviousFoot(c);
  if (!AllowsMarks(c) || !c.prev || TurnsInY(c) != 0 || !(high || low) ||
      2 * c.stroke1.Height() >= c.band.Height() || !IsSizedLikeMark(c, c.Height())) {
    return 0;
  }

  const auto wasRecognized = [&](char16_t code) {
    return FindInFirstTen(code, c.tpl) != cjk::kAbsent;
  };
  if (high && wasRecognized(u'\'')) return u'\'';
  if (!low) return c.stroke1.Width() > 3 * c.stroke1.Height() ? u'-' : 0;
  if (Dx(c.stroke1) < 0 && wasRecognized(u',')) return u',';
  return wasRecognized(u'.') ? u'.' : 0;
}

// A letter on its own has only the writing area to be measured against.
void FixCaseOfLoneLetter(const CharView& c) {
  auto& codes = c.tpl.codes;
  const auto [capital, small] = std::minmax({codes[0], codes[1]});
  if (c.HasOtherInk() || small - capital != kCaseOffset || capital <= u'0') return;

  const int area = c.areaHeight;
  if (4 * c.Height() > 3 * area || (3 * c.Height() > 2 * area && area > 10 * c.top)) {
    std::tie(codes[0], codes[1]) = std::pair(capital, small);
  } else if (area > 4 * c.Height()) {
    std::tie(codes[0], codes[1]) = std::pair(small, capital);
  }
}

void FillPlaceholderDistances(cjk::CandidateList& list) {
  constexpr uint16_t kPlaceholder = 1000;
  for (int rank = 1; rank < list.Count(); ++rank) {
    if (list.dists[rank] == kPlaceholder)
      list.dists[rank] = static_cast<uint16_t>(list.dists[rank - 1] + 1);
  }
}

// Returns the codes that no rule disposed of.
std::u16string ExamineLetters(Candidate& c) {
  std::u16string kept;
  for (c.rank = 0; c.rank < c.tpl.Count(); ++c.rank) {
    c.code = c.tpl.codes[c.rank];
    const auto disposes = [&](auto rules) { return ApplyRules(c, rules) == kDisposed; };
    if (!disposes(kLetterSizeRules) && !disposes(kLetterShapeRules) && !disposes(kLetterMarkRules))
      kept += c.code;
  }
  return kept;
}

}  // namespace

void CharComSymPost(const StructChar& character) {
  const int hatKind = IsHatChar(CharView(character)).count;
  Candidate c(character);
  c.hatKind = hatKind;
  const cjk::CandidateList start = c.tpl;

  const std::u16string kept = ExamineLetters(c);
  if (c.path.CharNum() > c.lineCharNum) {
    ++character.charIdx;  // It was split: what was kept before that read both strokes.
  } else if (!kept.empty()) {
    MergeByStartingRank(c, kept, start);
  } else if (const char16_t mark = LoneMark(c)) {
    c.tpl.codes[0] = mark;
  }

  HatPostProc(character, hatKind);
  FixCaseOfLoneLetter(c);
  FillPlaceholderDistances(c.tpl);
}

}  // namespace HWR::structural
