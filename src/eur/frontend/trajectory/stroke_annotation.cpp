#include "eur/frontend/trajectory/stroke_annotation.h"

#include <algorithm>
#include <vector>

#include "core/hwr_math.h"
#include "eur/frontend/overseg/delayed/shape_tests.h"

namespace HWR::PreprocHMM {
namespace {

using eur::LineInk;
using eur::LineStroke;

// How far right each stroke counts as reaching. The first of two dots reaches as far as the second.
std::vector<int> RightReaches(const LineInk& line) {
  std::vector<int> reaches;
  for (const LineStroke& stroke : line.strokes) reaches.push_back(stroke.box.MaxX);
  for (int i = 0; i + 1 < line.StrokeCount(); ++i) {
    if (LatinSeg::TwoPointDetc(line, i)) reaches[i] = reaches[i + 1];
  }
  return reaches;
}

// Whether a stroke turns sharply after it has passed `x`, and so has begun another letter there.
bool TurnsBeyond(const LineStroke& stroke, int x, int leastPoints, int ignoredAtEnd,
                 uint16_t angleLimit) {
  const auto beyond = std::ranges::find_if(stroke.points, [x](Point p) { return p.x > x; });
  const int start = static_cast<int>(beyond - stroke.points.begin());
  return stroke.PointCount() - start >= leastPoints &&
         HWRMath::CheckCurveSmooth1(stroke.points, start, stroke.PointCount() - 1 - ignoredAtEnd,
                                    angleLimit) == HWRMath::kNotSmooth;
}

// The very next stroke gets the benefit of the doubt when it lies under the smooth tail of a word.
bool IsNextWrittenBack(const LineStroke& stroke, int reach, const RectHcr& next, int nextReach) {
  if (reach > nextReach + 15) return true;
  const RectHcr& box = stroke.box;
  const bool liesInWord =
      box.Width() > 2 * next.Width() && box.Width() > box.Height() && next.MinX > box.MinX + 12;
  if (reach > nextReach + 12 && (!liesInWord || TurnsBeyond(stroke, nextReach, 6, 0, 45))) {
    return true;
  }
  return box.MaxX > nextReach + 8 && liesInWord && TurnsBeyond(stroke, nextReach, 10, 2, 90);
}

uint16_t HighMarkType(const LineStroke& stroke, int core) {
  const RectHcr& box = stroke.box;
  const uint16_t order = stroke.Has(kStrokeWrittenBack) ? kStrokeDelayedMark : kStrokeHighMark;
  if (core > 3 * box.Width()) return order | kStrokeTiny;
  return box.Height() > 3 * box.Width() ? order | kStrokeThinMark : order;
}

uint16_t SmallStrokeShape(const RectHcr& box, int core) {
  if (core > 4 * box.Height() && core > 3 * box.Width()) return kStrokeTiny;
  return box.Height() > 3 * box.Width() ? kStrokeThinMark : 0;
}

// A small upright stroke low in the core may be a letter of its own, unless it overlaps another.
bool IsSmallStrokeDelayedMark(const LineInk& line, int index) {
  const LineStroke& stroke = line.strokes[index];
  if (!stroke.Has(kStrokeWrittenBack)) return false;
  const bool mayBeLetter = 4 * stroke.box.Height() > stroke.box.Width() &&
                           stroke.box.MaxY >= line.baseline.CoreMiddle() && stroke.PointCount() > 2;
  return !mayBeLetter || LatinSeg::IsStrOvlp(line, index) > 0;
}

}  // namespace

void StroXRanking(LineInk& line) {
  const std::vector<int> reaches = RightReaches(line);
  int earlierReach = 0;  // of the strokes before the previous one
  for (int i = 1; i < line.StrokeCount(); ++i) {
    LineStroke& stroke = line.strokes[i];
    if (earlierReach > reaches[i] + 12 ||
        IsNextWrittenBack(line.strokes[i - 1], reaches[i - 1], stroke.box, reaches[i])) {
      stroke.strokeType = kStrokeWrittenBack;
    }
    earlierReach = std::max(earlierReach, reaches[i - 1]);
  }
}

void StroTypeAnnotating(LineInk& line) {
  const stBaselineHcr& zone = line.baseline;
  const int core = zone.CoreHeight();
  int lineEnd = 0;
  for (const LineStroke& stroke : line.strokes) lineEnd = std::max(lineEnd, stroke.box.MaxX);

  for (int i = 0; i < line.StrokeCount(); ++i) {
    LineStroke& stroke = line.strokes[i];
    const RectHcr& box = stroke.box;
    if (box.MaxY < zone.upperLine + core / 2 && box.MaxX + core <= lineEnd) {
      stroke.strokeType |= HighMarkType(stroke, core);
    } else if (core <= 3 * box.Height() || box.MaxY >= zone.baseLine) {
      stroke.strokeType |= core < 4 * box.Width() ? kStrokeWideBody : kStrokeNarrowBody;
    } else {
      stroke.strokeType |= SmallStrokeShape(box, core);
      if (IsSmallStrokeDelayedMark(line, i)) stroke.strokeType |= kStrokeDelayedMark;
    }
  }
}

}  // namespace HWR::PreprocHMM
