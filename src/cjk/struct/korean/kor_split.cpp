// Splits 이 into two characters where its neighbours are digits.
#include <algorithm>

#include "cjk/struct/korean/kor_char.h"
#include "cjk/struct/split_slot.h"

namespace HWR::structural {
namespace {

bool IsDigitLike(const Neighbour& other) {
  return IsAsciiDigit(other.code) || IsIn(other.code, u"OoZz");
}

// Where another word path has cut out the same stroke, the recognizer has already read it.
bool FindSameRectCharInOtherLines(const StructChar& character, stTemplateInfoHcr& part) {
  const stPostGlobalInfoHcr& info = character.line.info;
  for (int pathIndex = 0; pathIndex < info.PathNum(); ++pathIndex) {
    if (pathIndex == character.pathIndex) continue;
    for (const stTemplateInfoHcr& other : info.paths[pathIndex].chars) {
      if (other.strokeNum != 1 || other.box2 != part.box) continue;
      part.codes.fill(cjk::kNoCode);
      std::copy_n(other.codes.begin(), other.Count(), part.codes.begin());
      std::copy_n(other.dists.begin(), other.Count(), part.dists.begin());
      part.candNum = other.candNum;
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsTwoDigitsReadAsOneSyllable(const KorChar& c) {
  if (c.code != u'이' || c.strokeNum != 2 || c.tpl.Best() == u'7' ||
      (c.codeRange & kRangeDigits) == 0 || c.lineCharNum >= cjk::kMaxPathChars ||
      !c.AnyNeighbour(IsDigitLike)) {
    return false;
  }
  // At the end of a number, a small ring is the particle 이.
  const bool numberGoesOn = c.next && (IsDigitLike(*c.next) ||
                                       (c.index < c.lineCharNum - 2 && IsIn(c.next->code, u"-.")));
  return numberGoesOn || c.stroke1.Height() > c.stroke2.Height() / 2;
}

void CopyCandidatesFromSameRect(const KorChar& c) {
  SplitSlot(c, u'0', u'1');
  for (const int index : {c.index, c.index + 1}) {
    stTemplateInfoHcr& part = c.path.chars[index];
    part.groupNum = 1;
    // The second part, too, takes the distance from the first, whose list may be new by then.
    if (!FindSameRectCharInOtherLines(c.source, part)) part.dists[0] = c.tpl.dists[c.rank];
  }
  --c.source.charIdx;
}

}  // namespace HWR::structural
