/*
 * Measures strokes that may form a drawn picture: their size, turns, outline and row crossings.
 * Strokes are summed into groups, and runs of groups give the line's scale and the reach of a
 * candidate. StoreTurnCounts must run before TurnSum, because the counts travel in each stroke's
 * type field. PictureOutline::Trace builds the outline that its predicates then read.
 */
#include "core/picture_shape.h"

#include <algorithm>
#include <numeric>

#include "core/hwr_math.h"

namespace HWR {

stSymGroupHcr stSymGroupHcr::Of(StrokeRecords strokes, int first, int last) {
  stSymGroupHcr group;
  group.firstStroke = first;
  int64_t sumX = 0;
  int64_t sumY = 0;
  for (int i = first; i <= last; ++i) {
    const stStrokeInfoHcr& stroke = strokes[i];
    group.box.Include(stroke.box);
    ++group.strokeNum;
    group.pointNum += stroke.pointNum;
    // Weighted by points: 10 points with mean 100 and 30 with mean 200 give 175. Without points
    // the mean is 0.
    sumX += int64_t{stroke.pointNum} * stroke.meanX;
    sumY += int64_t{stroke.pointNum} * stroke.meanY;
  }
  group.height = group.box.Height() + 1;
  group.width = group.box.Width() + 1;
  group.meanX = static_cast<uint16_t>(DivOrZero(sumX, group.pointNum));
  group.meanY = static_cast<uint16_t>(DivOrZero(sumY, group.pointNum));
  return group;
}

int ReferenceHeight(SymbolGroups groups) {
  RectHcr line;
  int tallest = 0;
  for (const stSymGroupHcr& group : groups) {
    line.Include(group.box);
    tallest = std::max(tallest, group.height);
  }
  // A sloping line is taller than its characters, so the tallest group caps it: 100 against a line
  // of 450 gives 300.
  return std::min(3 * tallest, line.Height() + 1);
}

// `first` must be a valid index. It is returned unchanged, as an empty range, when that group
// alone has too many strokes. Groups of 4 strokes each reach three groups, since the third takes
// the sum from 8 to 12.
size_t PictureReach(SymbolGroups groups, size_t first) {
  if (groups[first].strokeNum > kMaxPictureStrokes) return first;
  size_t end = first;
  for (int strokes = 0; end < groups.size() && strokes <= kMaxPictureStrokes; ++end) {
    strokes += groups[end].strokeNum;
  }
  return end;
}

void StoreTurnCounts(std::span<stStrokeInfoHcr> strokes, InkView ink) {
  constexpr int kScribbleKeyPoints = 126;
  const int threshold = GlobalPreproc::getThreshForExtremePnt(strokes);
  for (stStrokeInfoHcr& stroke : strokes) {
    const auto found = GlobalPreproc::CountTurns(stroke.PointsIn(ink), stroke.box, threshold);
    stroke.type = static_cast<StrokeType>(found.turns);
    // The scribble's own count is already stored; strokes behind it keep their former type.
    if (found.keyPoints >= kScribbleKeyPoints) break;
  }
}

int TurnSum(StrokeRecords strokes) {
  return std::transform_reduce(strokes.begin(), strokes.end(), 0, std::plus(), TurnCount);
}

StrokePointList GatherStrokes(StrokeRecords strokes, InkView ink) {
  StrokePointList pairs;
  for (const stStrokeInfoHcr& stroke : strokes) AppendStroke(pairs, stroke.PointsIn(ink));
  return pairs;
}

// Stroke i has its ends at 2i and 2i + 1, equal for a stroke of one point.
std::vector<Point> StrokeEnds(StrokeRecords strokes) {
  std::vector<Point> ends;
  for (const stStrokeInfoHcr& stroke : strokes) {
    ends.push_back({static_cast<uint16_t>(stroke.firstX), static_cast<uint16_t>(stroke.firstY)});
    ends.push_back({static_cast<uint16_t>(stroke.lastX), static_cast<uint16_t>(stroke.lastY)});
  }
  return ends;
}

int RoundedDistance(Point a, Point b) {
  // The root of anything larger does not fit 16 bits.
  constexpr int64_t kLargestSquare = Square(kMaxCoordinate);
  // Capped while still in 64 bits, because the sum of two squares can exceed 32 bits.
  return HWRMath::FastSqrt2(static_cast<uint32_t>(std::min(SquaredDistance(a, b), kLargestSquare)));
}

std::optional<PictureOutline> PictureOutline::Trace(InkView pairs, const RectHcr& box, int factor,
                                                    bool strict) {
  const FeatureTrace trace = GlobalPreproc::getFeatureTrace(pairs, box);
  ShapeOutline sides = trace.BlankOutline();
  SubAreaCounts counts;
  // Starting from an end mark keeps the first point from being joined to an earlier one.
  Point previous = kStrokeEnd;
  for (const Point pair : trace.points) {
    GlobalPreproc::getPointNumInSubArea(GlobalPreproc::getBmpPntData(previous, pair), trace, sides,
                                        counts);
    previous = pair;
  }
  // True here means that the shape is rejected.
  if (GlobalPreproc::checkSymmetricAndBoundary(counts, sides, factor, strict)) return std::nullopt;
  return PictureOutline{sides, GlobalPreproc::getStatisticForClosedBoundary(sides)};
}

// At most a tenth may be empty each way: 100 columns allow 10 gaps.
bool PictureOutline::HasFewGaps() const {
  return sides.cols.range.Length() >= 10 * fill.emptyCols &&
         sides.rows.range.Length() >= 10 * fill.emptyRows;
}

// Rows can make up for columns: of 100 each, 95 wide rows and 60 wide columns pass here but fail
// IsHollowBothWays.
bool PictureOutline::IsHollowOverall() const {
  return fill.wideRows + fill.wideCols >=
         0.75 * (sides.rows.range.Length() + sides.cols.range.Length());
}

bool PictureOutline::IsHollowBothWays() const {
  return fill.wideRows >= 0.75 * sides.rows.range.Length() &&
         fill.wideCols >= 0.75 * sides.cols.range.Length();
}

bool PictureOutline::IsSmooth(int turns) const {
  ShapeOutline scratch = sides;
  return !GlobalPreproc::IsBoundarySmooth(scratch, turns, 1);  // which is true for a rough one
}

bool HasHeartCrossings(InkView pairs) {
  const RectHcr box = BoxOf(pairs);
  if (box.IsEmpty()) return false;

  // From each row to the next, so that a long step costs no more than a short one.
  std::vector<int> changes(box.Height() + 2);
  const auto cross = [&](int top, int bottom) {
    ++changes[top - box.MinY];
    --changes[bottom - box.MinY + 1];
  };
  for (const Stroke stroke : Strokes(pairs)) {
    for (size_t i = 1; i < stroke.size(); ++i) {
      const int from = stroke[i - 1].y;
      const int to = stroke[i].y;
      // A step counts the row it leaves, not the one it reaches, so a turning point counts once.
      // Heights 5, 8, 6 count rows 5 to 7, then 8 and 7, and the stroke's last point adds row 6.
      if (from < to) cross(from, to - 1);
      if (from > to) cross(to + 1, from);
    }
    if (!stroke.empty()) cross(stroke.back().y, stroke.back().y);
  }
  // Running sums turn the changes into crossings per row; the extra slot ends at 0 and is never
  // busy.
  std::partial_sum(changes.begin(), changes.end(), changes.begin());
  const auto busyRows = std::ranges::count_if(changes, [](int crossings) { return crossings > 2; });
  return static_cast<double>(busyRows) <= 0.65 * (box.Height() + 1);
}

}  // namespace HWR
