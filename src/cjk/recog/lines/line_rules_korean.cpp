#include <algorithm>
#include <cstdlib>

#include "cjk/recog/lines/line_walk.h"
#include "core/stroke_common.h"

namespace HWR::cjk {
namespace {

bool IsTwoBarsOrAMark(const PageStrokes& page) {
  const stStrokeInfoHcr& second = page.StrokeAt(1);
  const auto isFlat = [](const stStrokeInfoHcr& stroke) {
    return 3 * stroke.height < stroke.width;
  };
  return page.strokeNum == 2 && ((isFlat(page.StrokeAt(0)) && isFlat(second)) ||
                                 2 * std::min(second.height, second.width) < page.unit);
}

bool OverlapInX(const RectHcr& a, const RectHcr& b) { return a.MaxX > b.MinX && a.MinX < b.MaxX; }

// The index of the first stroke of the line for which `test` holds, or else of the one under test.
int FirstOfLine(const LineWalk& walk, auto test) {
  int index = walk.start;
  while (index < walk.cur && !test(walk.page.StrokeAt(index).box)) ++index;
  return index;
}

// By that measure, the next stroke is at most twice as far as the one that this stroke overlaps.
bool GoesWithNext(const LineWalk& walk, int (*distance)(const RectHcr&, const RectHcr&)) {
  return distance(walk.Box(), walk.Box(1)) <=
         2 * distance(walk.Box(), walk.page.StrokeAt(walk.overlapIdx).box);
}

// In the same row, and over nothing that was written long ago.
LineVerdict CheckOverlapRelation(LineWalk& walk) {
  walk.overlapIdx =
      FirstOfLine(walk, [&](const RectHcr& box) { return OverlapInX(box, walk.Box()); });
  walk.rel = GetRowRelation(walk, 8);
  return walk.rel == RowRelation::kSameRow && walk.cur - walk.overlapIdx < 9 ? kStay : kNoOpinion;
}

// Back and below: a new line, unless it is the final consonant of an earlier syllable.
LineVerdict CheckBackBelow(LineWalk& walk) {
  const PageStrokes& page = walk.page;
  const RectHcr& box = walk.Box();
  const int back = walk.line.MaxX - box.MaxX;
  if (back <= 0) return kNoOpinion;

  if (page.maxW >= 1 && back > 2 * page.maxW && box.MaxY > walk.line.MaxY) {
    const auto touches = [&](const RectHcr& other) {
      return OverlapInX(other, box) && other.MaxY > box.MinY && other.MinY < box.MaxY;
    };
    const bool standsClear = std::abs(box.MaxX - walk.Box(-1).MaxX) >= HeightOf(walk.line) >> 1 &&
                             FirstOfLine(walk, touches) == walk.cur &&
                             box.MinY - page.StrokeAt(walk.overlapIdx).box.MaxY > page.aveSide >> 1;
    return standsClear && GoesWithNext(walk, PreprocUtilCJK::GetNearestDist) ? kBreak : kNoOpinion;
  }
  if (walk.Drop() <= page.maxW >> 2 || back <= 2 * walk.line.Height() / 3) return kNoOpinion;
  return walk.cur > 10 || PreprocUtilCJK::GetCenterDist(box, walk.line) > 2 * page.aveSide
             ? kBreak
             : kNoOpinion;
}

// A last stroke that is a speck, a bar, or close under the line.
LineVerdict CheckLastRest(LineWalk& walk) {
  const RectHcr& rest = walk.Rest();
  const int quarter = walk.page.charSize >> 2;
  const bool speck = WidthOf(rest) < quarter && HeightOf(rest) < quarter;
  const bool bar = WidthOf(rest) > quarter && WidthOf(rest) > 4 * HeightOf(rest);
  const bool underTheEnd = walk.RestGap() < HeightOf(rest) >> 1 &&
                           std::abs(walk.line.MaxX - rest.MaxX) < walk.page.charSize;
  const bool underTheLine = walk.RestGap() < HeightOf(rest) && OverlapInX(rest, walk.line);
  return walk.IsLast() && (speck || bar || underTheEnd || underTheLine) ? kStay : kNoOpinion;
}

// The rest lies clear of the line, or the pen went far back to a free place.
LineVerdict CheckProjectedBreak(LineWalk& walk) {
  const RectHcr& line = walk.line;
  const RectHcr& rest = walk.Rest();
  const RectHcr& box = walk.Box();
  const int size = walk.page.charSize;
  if (walk.IsLast()) return kNoOpinion;
  if (walk.RestGap() > (3 * size) >> 2) return kBreak;
  if (!walk.page.BeginsProjectedLine(walk.cur + 1) && walk.cur > walk.start + 4 &&
      walk.RestGap() > size >> 4 && rest.MaxX - line.MaxX > size >> 1) {
    return kBreak;
  }

  if (NextStrokeLeavesFar(walk)) return kStay;
  if (WidthOf(line) <= 2 * HeightOf(line) || std::min(HeightOf(line), HeightOf(rest)) <= size >> 1)
    return kNoOpinion;
  if (walk.Drop() < HeightOf(line) >> 1 && std::abs(walk.Box(-1).MaxX - box.MaxX) < size >> 1)
    return kStay;
  if (walk.rel == RowRelation::kBelow &&
      (WidthOf(line) > 2 * WidthOf(rest) || WidthOf(rest) > 2 * HeightOf(rest))) {
    return kBreak;
  }
  if (line.MaxX - box.MaxX <= 4 * size || std::abs(box.MaxX - walk.Box(1).MaxX) >= size)
    return kNoOpinion;

  const auto isCloseAbove = [&](const RectHcr& other) {
    return OverlapInX(other, box) && box.MinY - other.MaxY <= size >> 2;
  };
  return FirstOfLine(walk, isCloseAbove) == walk.cur ? kBreak : kNoOpinion;
}

// So far the line is one syllable, or less.
LineVerdict CheckShortLine(LineWalk& walk) {
  const int height = HeightOf(walk.line);
  return WidthOf(walk.line) <= 2 * height || height <= walk.page.unit >> 1 ? kStay : kNoOpinion;
}

LineVerdict CheckBelowRow(LineWalk& walk) {
  if (walk.rel != RowRelation::kBelow) return kNoOpinion;
  const PageStrokes& page = walk.page;
  const int lineW = WidthOf(walk.line);
  const int restW = WidthOf(walk.Rest());
  const bool stepsAside = lineW > 4 * page.aveW && walk.Drop() > page.aveW >> 1 &&
                          std::abs(walk.line.MaxX - walk.Box().MaxX) > page.aveW;
  const bool newLine =
      walk.RestGap() > (3 * page.unit) >> 1 ||
      (walk.line.MaxY < walk.Box().MaxY && (restW > 4 * page.aveW || stepsAside)) ||
      (3 * lineW < restW && page.unit < HeightOf(walk.line));
  return newLine ? kBreak : kNoOpinion;
}

// Below the line, and well to the left of its beginning.
LineVerdict CheckLeftOfLine(LineWalk& walk) {
  return walk.line.MinX - walk.Box().MinX > 3 * walk.page.aveW && walk.Drop() > 0 ? kBreak
                                                                                  : kNoOpinion;
}

// Far back and low, and no nearer to what it overlaps than to what follows.
LineVerdict CheckFarBackJump(LineWalk& walk) {
  const RectHcr& box = walk.Box();
  const bool low = 2 * box.MinY > walk.line.MinY + walk.line.MaxY && box.MaxY > walk.line.MaxY;
  return walk.BackJump() > 3.5 * walk.page.aveW && low &&
                 (GoesWithNext(walk, PreprocUtilCJK::GetNearestDist) ||
                  GoesWithNext(walk, PreprocUtilCJK::GetCenterDist))
             ? kBreak
             : kNoOpinion;
}

LineVerdict CheckWrap(LineWalk& walk) {
  if (IsSmallAtLineEnd(walk)) return kStay;
  const RectHcr& line = walk.line;
  const bool farBelow = walk.Drop() > 1.1 * walk.page.aveDist &&
                        std::max(line.MaxY, walk.Box().MaxY) - line.MinY > 3 * walk.page.aveH &&
                        !walk.IsLast() && walk.all.Height() >= 1.6 * line.Height();
  return farBelow || WrapsWithNext(walk) || WrapsAlone(walk) ? kBreak : kNoOpinion;
}

constexpr LineRule kRules[] = {
    CheckOverlapRelation,
    CheckBackBelow,
    [](LineWalk& walk) { return CheckWholeInkChar(walk, 12); },
    CheckLastRest,
    CheckProjectedBreak,
    CheckShortLine,
    CheckBelowRow,
    CheckTallMark,
    CheckSmallPair,
    CheckLastSmall,
    CheckRiseNext,
    CheckLeftOfLine,
    CheckFarBackJump,
    CheckMeanInside,
    CheckTallStroke,
    CheckWrap,
};

}  // namespace

constinit const LineRuleSet kKoreanLineRules{IsTwoBarsOrAMark, kRules};

}  // namespace HWR::cjk
