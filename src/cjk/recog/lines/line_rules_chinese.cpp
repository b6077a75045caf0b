/*
 * Judges whether the stroke under test goes on with the line gathered so far or begins a new one,
 * by rules for Chinese ink and one for Japanese. A rule reads the walk, which carries the line's
 * box, the current stroke and the rest of the page, and answers stay, break or no opinion. The
 * order of the table matters, because CheckRowRelation stores the row relation in the walk and
 * several later rules read it. A separate test on the whole page picks out two or three stacked
 * bars, which form one character although they lie below each other.
 */
#include <algorithm>

#include "cjk/recog/lines/line_walk.h"

namespace HWR::cjk {
namespace {

// The bars of "two" and "three".
bool IsStackOfBars(const PageStrokes& page) {
  const auto isWide = [&](int i, int ratio = 1) {
    return page.StrokeAt(i).width > ratio * page.StrokeAt(i).height;
  };
  // Needs a stroke before i. A bar 60 wide that starts 30 below the previous one is close; one
  // that touches or overlaps it is not.
  const auto isCloseBelow = [&](int i) {
    const int gap = page.StrokeAt(i).box.MinY - page.StrokeAt(i - 1).box.MaxY;
    return gap > 0 && gap < page.StrokeAt(i).width;
  };
  if (page.strokeNum == 2) return isWide(0) && isWide(1, 2) && isCloseBelow(1);
  if (page.strokeNum != 3) return false;
  // Outer strokes classed as horizontal are enough, whatever the middle one looks like; otherwise
  // all three must pass the measurements.
  return (page.StrokeAt(0).type == StrokeType::kHorizontal &&
          page.StrokeAt(2).type == StrokeType::kHorizontal) ||
         (isWide(0) && isWide(1) && isWide(2) && isCloseBelow(1) && isCloseBelow(2));
}

// A second and last stroke that is small, or flat under a tall one.
LineVerdict CheckTwoStrokePage(LineWalk& walk) {
  const stStrokeInfoHcr& stroke = walk.At();
  const int firstHeight = walk.At(-1).height;
  // A stroke 10 high under one 40 high is flat enough, as 30 < 40, provided that the drop is less
  // than those 40.
  const bool flatUnderTall = 3 * stroke.height < firstHeight && firstHeight > walk.Drop();
  const bool small = 2 * std::min(stroke.height, stroke.width) < walk.page.unit;
  return walk.page.strokeNum == 2 && (flatUnderTall || small) ? kStay : kNoOpinion;
}

// Far back, and wholly below the line.
LineVerdict CheckJapaneseBackJump(LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const bool farBack = walk.BackJump() > std::max(4 * (page.aveSide + 1), 2 * (page.maxSide + 1));
  return IsJapanese(page.language) && farBack && walk.Drop() > 0 ? kBreak : kNoOpinion;
}

// The longer the line already is, the less it takes to end it.
LineVerdict CheckRowRelation(LineWalk& walk) {
  // Stored for CheckSplitByRecog, CheckBelowRow and CheckBackJump, which must therefore come later
  // in the table.
  walk.rel = GetRowRelation(walk, 10);
  // Without a gap this rule never breaks the line; it only holds back its opinion when the stroke
  // lies below.
  if (walk.gapScore <= 0) return walk.rel != RowRelation::kBelow ? kStay : kNoOpinion;
  const bool farBack = walk.BackJump() > std::max(3 * walk.page.aveSide, walk.page.maxSide);
  if (walk.gapScore > 3 && farBack && walk.line.MaxY < walk.Box().MaxY) return kBreak;
  return walk.rel == RowRelation::kSameRow ? kStay : kNoOpinion;
}

// A narrow line and rest that read better together than apart are one character.
LineVerdict CheckSplitByRecog(LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const RectHcr& rest = walk.Rest();
  if (walk.IsLast()) {
    // The last stroke leaves nothing more to weigh, so only its size counts: with a charSize of
    // 100, both sides must be under 25.
    const bool speck = std::max(WidthOf(rest), HeightOf(rest)) < page.charSize >> 2;
    return walk.rel == RowRelation::kBelow && speck ? kStay : kNoOpinion;
  }
  if (NextStrokeLeavesFar(walk)) return kStay;
  // The cheap geometry goes first, since each distance below runs the recognizer on a group of
  // strokes.
  if (walk.WidestWithRest() > 2 * page.charSize || walk.gapScore > 2) return kNoOpinion;

  const auto distance = [&](int first, int end) {
    return page.RecognizeStrokeGroup(first, end - first);
  };
  const int together = distance(walk.start, page.strokeNum);
  // A smaller distance is a better match. If both parts match at least as well as the whole,
  // nothing speaks for one character.
  if (distance(walk.start, walk.cur) <= together && distance(walk.cur, page.strokeNum) <= together)
    return kNoOpinion;
  const bool one =
      walk.gapScore > 0 ? together - 2499 <= distance(walk.breakAt, walk.cur) : together < 15001;
  return one ? kStay : kNoOpinion;
}

bool RestIsClearlyALine(const LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const RectHcr& line = walk.line;
  const RectHcr& rest = walk.Rest();
  const int gap = walk.RestGap();
  if (gap > 2 * page.unit || gap > page.maxSide) return true;

  // At a close gap the rest must be far wider than the line and the heights substantial; at a
  // wider gap the size of the line alone decides.
  const bool close = gap <= (3 * page.unit) >> 1 && gap <= (3 * page.maxSide) >> 2;
  const bool bothSubstantial =
      close ? WidthOf(rest) > 3 * WidthOf(line) &&
                  page.unit < std::min({HeightOf(line), WidthOf(line), HeightOf(rest)})
            : page.aveSide < HeightOf(line) && WidthOf(line) > page.maxW;
  const RectHcr both = Union(line, rest);
  // Two pieces further apart than either is high, forming a tall, narrow whole, are stacked lines
  // and not halves of a character.
  return bothSubstantial ||
         (gap > HeightOf(line) && gap > HeightOf(rest) && HeightOf(both) > 2 * WidthOf(both));
}

bool IsLowerPartOfCharacter(const LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const int gap = walk.RestGap();
  const int width = WidthOf(walk.all);
  const int room = std::min(page.unit, HeightOf(walk.line));
  // A wide pair must lie closer together. With maxW 60 and room 30, a pair 90 to 119 wide needs a
  // gap under 15, and a narrower one a gap under 30.
  const bool fits =
      width >= (3 * page.maxW) >> 1 ? width < 2 * page.maxW && gap < room >> 1 : gap < room;
  return width <= page.maxW || fits ||
         (gap < page.unit && std::max(WidthOf(walk.line), WidthOf(walk.Rest())) < 3 * page.aveW);
}

LineVerdict CheckBelowRow(LineWalk& walk) {
  if (walk.rel != RowRelation::kBelow) return kNoOpinion;
  // Must precede the next test, which accepts any pair no wider than maxW without looking at the
  // gap.
  if (RestIsClearlyALine(walk)) return kBreak;
  if (IsLowerPartOfCharacter(walk)) return kStay;

  const int aveH = walk.page.aveH;
  // The rest may reach a little into the line: with a unit of 40, it can begin up to 4 above the
  // line's bottom.
  const bool restIsLower = walk.Rest().MinY > walk.line.MinY + 5 &&
                           walk.Rest().MinY > walk.line.MaxY - 0.1 * walk.page.unit;
  const bool bothWide = std::min(WidthOf(walk.line), WidthOf(walk.Rest())) > 3 * aveH;
  return restIsLower && HeightOf(walk.line) > aveH && bothWide ? kBreak : kNoOpinion;
}

// All that is left is one flat stroke's worth, under a short line.
LineVerdict CheckFlatRest(LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const bool flat =
      3 * HeightOf(walk.Rest()) < WidthOf(walk.Rest()) && WidthOf(walk.Rest()) <= page.maxW;
  return walk.RestGap() < page.maxSide && WidthOf(walk.line) < 2 * page.maxW && flat ? kStay
                                                                                     : kNoOpinion;
}

// Some later stroke goes on with the line: above its lowest third, and to its right.
LineVerdict CheckRisingStroke(LineWalk& walk) {
  // Starts at 0, so the stroke under test may itself be the one that rises.
  for (int ahead = 0; ahead < walk.Remaining(); ++ahead) {
    const RectHcr& box = walk.Box(ahead);
    // With a line from 10 to 40, the stroke must begin above 30: 3 * 30 = 90 = 10 + 2 * 40.
    if (3 * box.MinY < walk.line.MinY + 2 * walk.line.MaxY && box.MaxX > walk.line.MaxX)
      return kStay;
  }
  return kNoOpinion;
}

// Close under a flat first stroke; or a last stroke far below.
LineVerdict CheckDropBelow(LineWalk& walk) {
  const PageStrokes& page = walk.page;
  if (walk.Drop() <= 0) return kNoOpinion;
  // cur counts from the start of the page, so this holds only among its first five strokes.
  if (HeightOf(walk.line) < page.aveH && walk.cur <= 4 && walk.Drop() < page.aveH) return kStay;
  const int width = walk.Box().MaxX - walk.line.MinX;
  const bool tooTall = walk.Box().MaxY - walk.line.MinY > 2 * width && 3 * width > page.unit;
  return walk.Drop() > page.maxH && tooTall && walk.IsLast() ? kBreak : kNoOpinion;
}

// The pen goes back under a line of several characters, and never comes up again.
LineVerdict CheckGapRow(LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const int gap = walk.RestGap();
  if (walk.gapScore < 1 || walk.line.MaxX - walk.Box().MaxX <= 1.2 * page.aveW || gap <= 0)
    return kNoOpinion;

  const int lineW = WidthOf(walk.line);
  const int lineH = HeightOf(walk.line);
  const int restW = WidthOf(walk.Rest());
  const int restH = HeightOf(walk.Rest());
  const auto isAbout = [](int size, int other) {
    return other >> 1 < size && size < (3 * other) >> 1;
  };
  const bool twoHalves = lineW < 2 * lineH && restW < 2 * restH && isAbout(restW, lineW) &&
                         isAbout(restH, lineH) && gap < std::max(restH, lineH) >> 1;
  // Two compact pieces of similar size may be halves of one character, so the weakest gap score
  // does not suffice to part them.
  if (walk.gapScore == 1 && twoHalves) return kNoOpinion;

  const int character = (3 * page.maxSide) >> 1;
  // A line shorter than one and a half of the largest sides may be a single character, and takes a
  // much larger gap to end.
  if (character > lineW) return gap > 2.5 * page.aveW ? kBreak : kNoOpinion;
  const bool restIsFragment = std::max(restW, restH) < character && walk.Remaining() <= 2 &&
                              restH < 2 * lineH && lineW - restW < 3 * restW;
  return restIsFragment && gap < lineH >> 4 ? kStay : kBreak;
}

LineVerdict CheckSmallMarks(LineWalk& walk) {
  for (const LineRule rule : {CheckTallMark, CheckSmallPair, CheckLastSmall, CheckRiseNext}) {
    // Only kStay is passed on; any other verdict of these shared rules is dropped, so marks cannot
    // end a line here.
    if (rule(walk) == kStay) return kStay;
  }
  return kNoOpinion;
}

bool IsDrawnFigure(const PageStrokes& page) {
  return page.strokeNum <= 10 && page.AreStrokeEndsPaired();
}

// Far back, and not in the same row.
LineVerdict CheckBackJump(LineWalk& walk) {
  // Both limits must be exceeded: with a maxSide of 60, the jump has to be more than 90 as well as
  // more than twice aveSide.
  if (walk.BackJump() <= 2 * walk.page.aveSide || 3 * walk.page.maxSide >= 2 * walk.BackJump())
    return kNoOpinion;
  if (IsDrawnFigure(walk.page)) return kStay;
  return walk.rel != RowRelation::kSameRow ? kBreak : kNoOpinion;
}

// Well below the line: but if a later stroke rises into it again, all up to that one belong to it.
LineVerdict CheckFarBelow(LineWalk& walk) {
  for (int ahead = 1; ahead < walk.Remaining(); ++ahead) {
    if (!walk.IsAboveMiddle(walk.Box(ahead).MinY)) continue;
    walk.all.MaxX = walk.Box(ahead).MaxX;
    // Moves the walk itself, so after kStay the current stroke is another one; CheckWrap returns
    // at once and reads nothing more from it.
    walk.cur += ahead;
    return kStay;
  }
  const int height = HeightOf(walk.all);
  const int lineH = HeightOf(walk.line);
  if (height <= 1.5 * lineH && height < 2.5 * WidthOf(walk.all)) return kStay;
  const bool lineIsWide = WidthOf(walk.line) > (3 * std::max(walk.page.maxW, lineH)) >> 1;
  return !walk.IsLast() && height >= 1.6 * lineH && lineIsWide ? kBreak : kNoOpinion;
}

LineVerdict CheckWrap(LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const RectHcr& line = walk.line;
  const RectHcr& box = walk.Box();
  if (IsSmallAtLineEnd(walk)) return kStay;
  if (walk.Drop() > 0 && box.MaxY - line.MinY > 6 * page.aveH && box.MinX < line.CenterX()) {
    const bool dotOfLastCharacter =
        walk.Remaining() == 4 && std::max(walk.At().width, walk.At().height) < page.aveH;
    return dotOfLastCharacter ? kStay : kBreak;
  }
  if (walk.Drop() > 1.1 * page.aveDist &&
      std::max(line.MaxY, box.MaxY) - line.MinY > 3 * page.aveH) {
    if (const LineVerdict verdict = CheckFarBelow(walk); verdict != kNoOpinion) return verdict;
  }
  // A drawn figure is spared only here; a stroke that wraps by itself still ends the line.
  if (WrapsWithNext(walk)) return IsDrawnFigure(page) ? kStay : kBreak;
  return WrapsAlone(walk) ? kBreak : kNoOpinion;
}

// The lambda supplies the second argument of CheckWholeInkChar, which a rule called with the walk
// alone could not pass.
constexpr LineRule kRules[] = {
    CheckTwoStrokePage, CheckJapaneseBackJump,
    CheckRowRelation,   [](LineWalk& walk) { return CheckWholeInkChar(walk, 9); },
    CheckSplitByRecog,  CheckBelowRow,
    CheckFlatRest,      CheckRisingStroke,
    CheckDropBelow,     CheckGapRow,
    CheckSmallMarks,    CheckBackJump,
    CheckMeanInside,    CheckTallStroke,
    CheckWrap,
};

}  // namespace

constinit const LineRuleSet kChineseLineRules{IsStackOfBars, kRules};

}  // namespace HWR::cjk
