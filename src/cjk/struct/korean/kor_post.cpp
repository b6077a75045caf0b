// The rules for one Korean character: the candidate loop, and the rules that see its whole list.
#include <algorithm>
#include <cstdlib>

#include "cjk/struct/chains/symbol_chains.h"
#include "cjk/struct/korean/kor_char.h"
#include "cjk/struct/post_proc_for_struct.h"

namespace HWR {
namespace structural {
namespace {

constexpr int kDotSize = 9;
constexpr int kTwoSinglePointPairs = 5;  // with their end marks and the end of the ink

// The code range leaves no mark that it could be.
bool IsUnreadableSpeck(const KorChar& c) {
  return IsKorean(c.language) && IsAnyOf(c.codeRange, 0x0200, kRangeCjkScript, kRangeLowerCase) &&
         c.IsOneStroke() && c.stroke1.Width() <= 2 && c.stroke1.Height() <= 2;
}

// False when the character was split instead.
bool RunKorRuleTable(KorChar& c) {
  for (c.rank = 0; c.rank < c.tpl.Count(); ++c.rank) {
    c.code = c.tpl.codes[c.rank];
    c.distance = c.tpl.dists[c.rank];
    if (IsTwoDigitsReadAsOneSyllable(c)) {
      CopyCandidatesFromSameRect(c);
      return false;
    }
    if (ApplyRules(c, GetKorRuleTable()) == kGoOn) PostProc_Final(c, Keep::kWithDistance);
  }
  MergeDeferred(c);
  return true;
}

bool BestIsIn(const KorChar& c, std::u16string_view set) { return IsIn(c.tpl.Best(), set); }

// One level sweep, or a comma that ends at its right edge.
bool IsSpaceGesture(const KorChar& c) {
  if (!c.IsOneStroke() || !BestIsIn(c, u",n1A")) return false;
  const Point first = c.PairAt(0);
  const Point last = c.LastPoint();
  return (std::abs(first.x - last.x) > 3 * c.Width() / 4 &&
          std::abs(first.y - last.y) < c.Height() / 4) ||
         (c.tpl.Best() == u',' && std::abs(last.x - c.right) <= 2);
}

// A plumb stroke that stands well between the ends of the other.
bool StandsWithin(const StrokeShape& stem, const StrokeShape& other) {
  const int middle = (stem.startX + stem.endX) / 2;
  const auto [low, high] = std::minmax(other.startX, other.endX);
  return std::abs(Dx(stem)) <= 2 && low + 3 < middle && middle < high - 3;
}

bool LooksLikeFour(const KorChar& c) {
  if (c.IsOneStroke()) return c.tpl.codes[1] == u'4';
  return c.strokeNum == 2 &&
         (StandsWithin(c.stroke1, c.stroke2) || StandsWithin(c.stroke2, c.stroke1));
}

void SettleDigitsAgainstSyllables(const KorChar& c) {
  if (BestIsIn(c, u"2") && c.strokeNum == 2) c.ToFront(u"그");
  if (BestIsIn(c, u"나니다") && LooksLikeFour(c)) c.ToFront(u"4");
  if (BestIsIn(c, u"그") && c.IsOneStroke() && IsAnyOf(u'2', c.tpl.codes[1], c.tpl.codes[2])) {
    c.ToFront(u"2");
  }
}

bool IsPlainSyllable(const KorChar& c) {
  return IsHangulSyllable(c.tpl.Best()) && c.Height() < 2 * c.Width();
}

// As in ㅏ: to the right of the stem, and within its height.
bool BranchesOff(const StrokeShape& branch, const StrokeShape& stem) {
  return stem.right - 2 <= branch.left && branch.bottom < stem.bottom && branch.top > stem.top;
}

void RecoverSyllablesReadAsLetters(const KorChar& c) {
  if (BestIsIn(c, u"qun4") && c.strokeNum == 2 &&
      (c.stroke1.right <= c.stroke2.left || c.stroke2.right <= c.stroke1.left)) {
    c.ToFront(u"니");
  }
  if (BestIsIn(c, u"4AYqu") && c.strokeNum == 3 &&
      (BranchesOff(c.stroke3, c.stroke2) || BranchesOff(c.stroke2, c.stroke3))) {
    c.ToFront(u"나");
  }
  if (BestIsIn(c, u"Mmn") && c.strokeNum == 2 && c.stroke2.Height() > 4 * c.stroke2.Width()) {
    c.ToFront(u"기");
  }
}

void ArrangeByProportions(const KorChar& c) {
  if (BestIsIn(c, u"o") && 3 * c.Width() < 2 * c.Height()) c.ToFront(u"0");
  c.ToBack(c.Height() > c.Width() ? u"-_…~" : u"()|{}!:][I1l");
}

void ArrangeByPlaceInLine(const KorChar& c) {
  if (c.line.StrokeCount() <= c.strokeNum) return;
  switch (GetSymbolWritePosition(c, c.band)) {
    case WritePosition::kUpper:
      c.ToBack(u".,_…");
      break;
    case WritePosition::kLower:
      if (!BestIsIn(c, u"Oo0")) c.ToBack(u"`\"'^~…");
      break;
    case WritePosition::kMiddle:
      if (BestIsIn(c, u"_")) c.ToFront(u"-");
      if (BestIsIn(c, u"'`")) c.ToFront(u",、");
      break;
  }
}

void ArrangeByPlaceOfDot(const KorChar& c) {
  if (!BestIsIn(c, u"!?i")) return;
  for (const Stroke stroke : Strokes(c.ink)) {
    if (!IsDotStroke(stroke, kDotSize)) continue;
    const Extent dot(BoxOf(stroke));
    if (dot.top == c.top) c.ToFront(u"i");
    if (dot.bottom == c.bottom) c.ToFront(u"!?");
    return;
  }
}

// The bar of a "Z" lies within its height; here the first stroke stays on one side of the second.
bool SecondEndsClearOfFirst(const KorChar& c) {
  const int level = c.PairAt(c.PairCount() - 4).y;
  return c.stroke1.bottom < level || c.stroke1.top >= level;
}

void RecoverMarksReadAsLetters(const KorChar& c) {
  if (BestIsIn(c, u"N") && 3 * c.Height() < 2 * c.Width()) c.ToFront(u"~");
  if (BestIsIn(c, u"Zz") && c.strokeNum == 2 && SecondEndsClearOfFirst(c)) c.ToFront(u"=그");
  if (BestIsIn(c, u"Vlv") && c.LastPoint().y == c.bottom) c.ToFront(u"/\\1|");
  if (BestIsIn(c, u"/") && 5 * c.Width() < 2 * c.Height()) c.ToFront(u"1|");
  if (c.strokeNum == 2 && c.PairCount() == kTwoSinglePointPairs) {
    ForceToTop(u':', c.entryCandNum, c.tpl);
  }
  if (BestIsIn(c, u"|")) c.ToFront(u"1");
}

void KorPostProcbyChar(const StructChar& character) {
  KorChar c(character);
  if (IsUnreadableSpeck(c)) {
    c.path.chars.clear();
    return;
  }
  if (!RunKorRuleTable(c)) return;
  if (IsSpaceGesture(c)) {
    c.ToFront(u" ");
    return;
  }
  SettleDigitsAgainstSyllables(c);
  if (IsPlainSyllable(c)) return;

  RecoverSyllablesReadAsLetters(c);
  ArrangeByProportions(c);
  ArrangeByPlaceInLine(c);
  ArrangeByPlaceOfDot(c);
  RecoverMarksReadAsLetters(c);
}

}  // namespace
}  // namespace structural

void POSTProcForStructKor::specialProcessingByLanguage(
    const structural::StructChar& character) const {
  using namespace structural;
  RunMarkAndDigitChains(character);
  RunLetterChain(character);
  KorPostProcbyChar(character);
}

}  // namespace HWR
