#include "scr/rules/mixed_steps.h"

namespace HWR::scr {
namespace {

constexpr size_t kMaxPairsOfSix = 50000;

// The first stroke does not cross the row in which the second one ends.
bool HasSeparateBars(const AreaInk& ink) {
  if (ink.StrokeCount() != 2 || ink.pairs.size() < 4) return false;
  const int row = ink.pairs[ink.pairs.size() - 4].y;  // of the pair before the last point
  const SCRPostproc::REC firstBar = SCRPostproc::GetStrokeRect(ink, 0);
  return firstBar.bottom < row || firstBar.top >= row;
}

}  // namespace

void ReadLowDashAsUnderscore(const Character& c) {
  if (c.Position() == WritePosition::kLow && c.AreaWidth() > 2 * c.ink.Width()) {
    c.leading.ToFront(u"_");
  }
}

void OrderDigitsAndCases(const Character& c) {
  if (c.BestIs(u"o") && 3 * c.ink.Height() > 4 * c.ink.Width()) c.leading.ToFront(u"0");
  ReadLopsidedOneAsSevenOrSix(c.leading, c.ink);
  OrderCaseByHeight(c.all.First(10), c);
}

void OrderByLongestStroke(const Character& c) {
  const int longest = SCRPostproc::GetMaxStrokeLen(c.ink);
  if (longest >= c.params.sizeThreshSmall) {
    c.close.ToBack(u"Oo0");
  } else {
    c.all.ToFront(u"Ooead80。、\":'…·.`&");
  }
  if (longest <= c.params.sizeThreshLarge) {
    c.close.ToBack(kLongMarks);
  } else {
    c.all.ToBack(u"80。、\":'…·.`");
  }
  if (3 * c.params.sizeThreshSmall >= 2 * longest) c.all.ToBack(kLongStrokeLetters);
}

void OrderByAspect(const Character& c) {
  c.all.ToBack(c.ink.Height() > c.ink.Width() ? kFlatMarks : u"()|{}!:][I1l");
}

void OrderByPosition(const Character& c, CodeSet neverHigh, CodeSet neverLow) {
  switch (c.Position()) {
    case WritePosition::kHigh:
      c.leading.ToBack(neverHigh);
      break;
    case WritePosition::kLow:
      c.leading.ToBack(neverLow);
      break;
    case WritePosition::kMiddle:
      if (c.BestIs(u"_")) c.close.ToFront(u"-");
      if (c.BestIs(u"'`")) c.close.ToFront(u",、");
      break;
  }
}

void OrderByDotStroke(const Character& c, CodeSet dotted) {
  if (!c.BestIs(dotted)) return;
  const auto dot = c.ink.FirstDotStroke(c.params.sizeThreshDot);
  if (!dot) return;
  if (dot->top == c.ink.box.top) c.leading.ToFront(u"i");
  if (dot->bottom == c.ink.box.bottom) c.leading.ToFront(u"!?");
}

void OrderByTail(const Character& c) {
  const AreaInk& ink = c.ink;
  if (c.BestIs(u"l|1")) {
    c.leading.ToFront(ink.last.x - ink.LowestPoint().x < c.params.sizeThreshTiny ? u"1|" : u"l");
  }
  if (c.BestIs(u"N") && 3 * ink.Height() < 2 * ink.Width()) c.leading.ToFront(u"~");
  if (c.BestIs(u"6") &&
      ink.box.left + (ink.box.right - ink.LowestPoint(kMaxPairsOfSix).x) / 3 < ink.last.x) {
    c.close.ToFront(u"cCl(");
  }
}

void OrderBarsAndSlashes(const Character& c, CodeSet twoBars) {
  if (c.BestIs(u"zZ") && HasSeparateBars(c.ink)) c.all.ToFront(twoBars);
  if (c.BestIs(u"lvV") && c.ink.last.y == c.ink.box.bottom) c.all.ToFront(u"/\\1|");
  if (c.BestIs(u"/") && 5 * c.ink.Width() < 2 * c.ink.Height()) c.all.ToFront(u"1|");
}

void OrderSimpleMarks(const Character& c) {
  ReadTwoTapsAsColon(c);
  SCRPostproc::AcrossCharProc(c.all, c.ink);
  if (c.BestIs(u"|")) c.all.ToFront(u"1");
}

}  // namespace HWR::scr
