// A Korean character under examination, and the rules that each of its candidates goes through.
#pragma once

#include <span>

#include "cjk/struct/chains/rule_chain.h"
#include "cjk/struct/stroke_geometry.h"

namespace HWR::structural {

struct KorChar : Candidate {
  explicit KorChar(const StructChar& character)
      : Candidate(character),
        source(character),
        entryCandNum(tpl.Count()),
        stroke3(StrokeAt(2)),
        dotNum(GetDotNum(*this)) {}

  const StructChar& source;
  int entryCandNum;
  StrokeShape stroke3;
  int dotNum;

  // Empty for a stroke that the character does not have.
  Stroke PointsAt(int position) const { return line.PointsOf(StrokeNumber(position)); }

  // Both regroup as many codes as the list had on entry, though the merge may have shortened it.
  void ToFront(std::u16string_view set) const { tpl.MoveToFront(set, entryCandNum); }
  void ToBack(std::u16string_view set) const { tpl.MoveToBack(set, entryCandNum); }
};

using KorRule = Rule<KorChar>;

// Each rule defers a syllable that the strokes speak against.
std::span<const KorRule> GetKorRuleTable();

// Among digits, a candidate 이 of two strokes is more likely a "0" and a "1".
bool IsTwoDigitsReadAsOneSyllable(const KorChar& c);
// Makes a character of each stroke, and steps the driver back so that it visits both.
void CopyCandidatesFromSameRect(const KorChar& c);

}  // namespace HWR::structural
