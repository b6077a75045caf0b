#include "scr/rules/shared_rules.h"

#include <cstdlib>

namespace HWR {
namespace scr {

void OrderCaseByHeight(RankedCodes range, const Character& c) {
  constexpr CodeSet kShapedLikeCapitals = u"cosuvwxz";
  if (c.ink.Height() < SaturatingCast<int>(c.AreaHeight() * 0.4 + 0.5)) {
    SCRPostproc::AbcMakeArrange(range, kShapedLikeCapitals, CaseOrder::kSmallFirst);
  } else if (c.ink.Height() > SaturatingCast<int>(c.AreaHeight() * 0.66 + 0.5)) {
    SCRPostproc::AbcMakeArrange(range, kShapedLikeCapitals, CaseOrder::kCapitalFirst);
  }
}

void PlaceDots(const Character& c) {
  if (SCRPostproc::IsDotStroke(c.ink, c.params.sizeThreshDot)) {
    const bool low = c.ink.first.y - c.params.writeArea.top > c.AreaHeight() * 2 / 3;
    c.all.ForceToFront(low ? u'.' : u'·');
  } else {
    c.all.ToBack(u".");
    c.all.ToBack(u"·");
  }
}

void ReadTwoTapsAsColon(const Character& c) {
  if (c.ink.IsTwoTaps()) c.all.ForceToFront(u':');
}

void ReadLopsidedOneAsSevenOrSix(RankedCodes range, const AreaInk& ink) {
  if (range.BestIs(u"1") && SCRPostproc::IsNotEqualYWay(ink)) range.ToFront(u"76");
}

void PreferByStrokeCount(RankedCodes range, const AreaInk& ink, std::span<const CodeSet> sets) {
  if (InRange(ink.StrokeCount(), 1, std::ssize(sets))) range.ToFront(sets[ink.StrokeCount() - 1]);
}

}  // namespace scr

namespace SCRPostproc {
namespace {

using scr::AreaInk;
using scr::Character;
using scr::RankedCodes;

// How near the second half of the ink comes to the first point.
int ClosingGap(const AreaInk& ink) {
  int gap = 255;
  for (size_t i = ink.pairs.size() / 2; i < ink.pairs.size(); ++i) {
    const BytePoint pair = ink.pairs[i];
    if (!scr::IsPoint(pair)) continue;
    gap = std::min(gap, std::max(std::abs(pair.x - ink.first.x), std::abs(pair.y - ink.first.y)));
  }
  return gap;
}

bool HasDotOnTop(const AreaInk& ink, const scr::WorkBuffer& params) {
  const auto dot = ink.FirstDotStroke(params.sizeThreshDot + 5);
  return dot && dot->top == ink.box.top;
}

// One of two strokes is a bar much taller than the other, as in '!' and ';'.
bool HasBarAndDot(const AreaInk& ink) {
  if (!ink.HasDrawnStrokes(2)) return false;
  const REC a = GetStrokeRect(ink, 0);
  const REC b = GetStrokeRect(ink, 1);
  const auto towersOver = [](const REC& bar, const REC& dot) {
    return bar.Height() / (bar.Width() + 1) >= 3 && bar.Height() / (dot.Height() + 1) >= 4;
  };
  return towersOver(a, b) || towersOver(b, a);
}

void SymbolShapeProc(const Character& c) {
  const RankedCodes close = c.close;
  if (c.BestIs(u",") && c.ink.EndsLevelAndApart()) close.ToFront(u" ");
  close.ToBack(c.ink.Width() < c.ink.Height() ? scr::kFlatMarks : u"()|{}!:][");

  const int longest = GetMaxStrokeLen(c.ink);
  if (longest < c.params.sizeThreshSmall) close.ToFront(scr::kSmallMarks);
  close.ToBack(longest > c.params.sizeThreshLarge ? scr::kSmallMarks : scr::kLongMarks);
  PreferByStrokeCount(close, c.ink, scr::kSymbolsByStrokes);

  switch (c.Position()) {
    case scr::WritePosition::kHigh:
      close.ToBack(u"_、。….,");
      break;
    case scr::WritePosition::kLow:
      close.ToBack(u"`\"'^~…‘“”");
      break;
    case scr::WritePosition::kMiddle:
      if (c.BestIs(u"_")) close.ToFront(u"-");
      break;
  }
  if (c.BestIs(u":") && HasBarAndDot(c.ink)) close.ToBack(u":");
}

}  // namespace

void AbcCharProc(const Character& c) {
  if (c.ink.StrokeCount() == 1 && c.BestIs(u"nA,") && c.ink.EndsLevelAndApart()) {
    c.close.ToFront(u" ");
    return;
  }
  OrderCaseByHeight(c.close, c);

  if (const int longest = GetMaxStrokeLen(c.ink); longest > 0) {
    const int small = c.params.sizeThreshSmall;
    if (longest < small) c.close.ToFront(u"Ooead");
    if (longest > small) c.close.ToBack(u"Oo");
    if (2 * longest <= 3 * small) c.close.ToBack(scr::kLongStrokeLetters);
  }
  PreferByStrokeCount(c.close, c.ink, scr::kLettersByStrokes);
  ConfuseAbcProc(c.leading, c.ink, c.params);
}

void NumberCharProc(const Character& c) {
  const int longest = GetMaxStrokeLen(c.ink);
  if (longest < c.params.sizeThreshSmall) {
    c.close.ToFront(u"80");
  } else if (longest > c.params.sizeThreshLarge) {
    c.close.ToBack(u"80");
  }
  if (c.ink.StrokeCount() > 1) c.close.ToFront(u"457");
  ReadLopsidedOneAsSevenOrSix(c.close, c.ink);
}

void SymbolCharProc(const Character& c) {
  PlaceDots(c);
  ReadTwoTapsAsColon(c);
  SymbolShapeProc(c);
  AcrossCharProc(c.all, c.ink);
}

void ConfuseAbcProc(RankedCodes range, const AreaInk& ink, const scr::WorkBuffer& params) {
  const int small = params.sizeThreshSmall;
  if (range.BestIs(u"c") && small > 3 * ClosingGap(ink)) range.ToFront(u"o");
  if (range.BestIs(u"t") && ink.StrokeCount() == 1) range.ToFront(u"l6");
  if (range.BestIs(u"UVv") && ink.TravelY() > small) range.ToFront(u"l");
  if (range.BestIs(u"w") && ink.TravelY() >= small) range.ToFront(u"u");
  if (range.BestIs(u"zZt") && HasDotOnTop(ink, params)) range.ToFront(u"i");
  if (range.BestIs(u"i") && !HasDotOnTop(ink, params)) range.ToFront(u"t");
  if (range.BestIs(u"e") && ink.Height() > 4 * ink.Width()) range.ToFront(u"l");
  if (range.BestIs(u"cC") && ink.Height() > 3 * ink.Width() && ink.first.y == ink.box.top) {
    range.ToFront(u"l");
  }
}

void AcrossCharProc(RankedCodes range, const AreaInk& ink) {
  const bool leftward = ink.TravelX() < 0;
  const bool upward = ink.TravelY() < 0;
  if (range.BestIs(u"\b_\\-/")) {
    range.ToFront(leftward ? u"/\b" : u"\\-_");
    range.ToFront(upward ? u"\b-_" : u"/\b\\-_");
  }
  if (range.BestIs(u",e") && upward && leftward) range.ToFront(u"\b");
}

void PublicPostProc(RankedCodes range, const AreaInk& ink) {
  const int hook = ink.box.bottom - ink.last.y;
  if (range.BestIs(u"干") && hook >= 3) range.ToFront(u"于");
  if (range.BestIs(u"于") && hook == 0) range.ToFront(u"干");
  if (range.BestIs(u"T") && hook >= 3) range.ToFront(u"丁");
  if (range.BestIs(u"丁") && hook == 0) range.ToFront(u"T");
}

void DistinguishEngCharwithBack(const Character& c) {
  if (c.ink.StrokeCount() != 1) return;
  if (!std::ranges::is_sorted(c.ink.strokes.front(), std::greater(), &BytePoint::x)) return;
  if (c.BestIs(u"xXe") || c.ink.Width() > 2 * c.ink.Height()) c.close.ToFront(u"\b\r");
}

}  // namespace SCRPostproc
}  // namespace HWR
