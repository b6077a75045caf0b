/*
 * Reduces each stroke to sums of its coordinates and their products, which simply add up when
 * strokes are grouped. Line fits and residuals are computed from those sums, and the comparisons
 * at the end use the fitted lines to tell whether ink lies above, across or beside other ink.
 * Clusters hold pointers to strokes, so the stroke table must stay in place as long as they are
 * used.
 */
#include "eur/frontend/lines/line_geometry.h"

#include <algorithm>
#include <cmath>

namespace HWR::frontend {
namespace {

// `a` and `b` must not both be zero. A negative length flips all three signs: (-3, -4, 10) becomes
// (0.6, 0.8, -2). With mixed signs nothing flips, so `b` can stay negative, as in (0.6, -0.8).
LineEquation Normalised(double a, double b, double c) {
  double length = std::sqrt(a * a + b * b);
  if (a <= 0 && b <= 0) length = -length;
  return {a / length, b / length, c / length};
}

// The least and the greatest signed distance of the four corners.
Extent CornerDistances(const RectHcr& box, const LineEquation& line) {
  // The distance is linear in x and y, so its extremes over the box lie at corners.
  const auto [least, greatest] =
      std::minmax({line.DistanceTo(box.MinX, box.MinY), line.DistanceTo(box.MinX, box.MaxY),
                   line.DistanceTo(box.MaxX, box.MinY), line.DistanceTo(box.MaxX, box.MaxY)});
  return {least, greatest};
}

}  // namespace

void InkSums::Add(const InkSums& other) {
  x += other.x;
  y += other.y;
  xx += other.xx;
  yy += other.yy;
  xy += other.xy;
  pointCount += other.pointCount;
  turnCount += other.turnCount;
  box.Include(other.box);
}

SplitStroke::SplitStroke(Stroke stroke, int writingIndex, bool mirrored)
    : points(stroke), index(writingIndex), xSign(mirrored ? -1 : 1) {
  for (const Point point : points) {
    const double pointX = XOf(point);
    const double pointY = point.y;
    x += pointX;
    y += pointY;
    xx += pointX * pointX;
    yy += pointY * pointY;
    xy += pointX * pointY;
  }
  pointCount = std::ssize(points);
  turnCount = CountVerticalTurns(points);
  box = BoxOf(points);
}

// The sums and the list must change together, since fits read the one and projections the other.
void AddStrokeToCluster(LineCluster& cluster, const SplitStroke& stroke) {
  cluster.Add(stroke);
  cluster.strokes.push_back(&stroke);
}

// `source` must be another cluster, because a vector cannot insert its own range into itself.
void MergeCluster(LineCluster& target, const LineCluster& source) {
  target.Add(source);
  target.strokes.insert(target.strokes.end(), source.strokes.begin(), source.strokes.end());
}

LineCluster Merged(LineCluster first, const LineCluster& second) {
  MergeCluster(first, second);
  return first;
}

LineCluster ClusterOf(StrokeTable strokes) {
  LineCluster cluster;
  for (const SplitStroke& stroke : strokes) AddStrokeToCluster(cluster, stroke);
  return cluster;
}

void SortInWritingOrder(std::span<const SplitStroke*> strokes) {
  std::ranges::sort(strokes, {}, &SplitStroke::index);
}

int CountVerticalTurns(Stroke points) {
  if (points.size() < 3) return 1;
  int turns = 2;
  int lastStep = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const int step = points[i].y - points[i - 1].y;
    // A level step leaves `lastStep` alone, so a flat top counts as one turn. Heights 0, 5, 5, 2,
    // 6 reverse twice and give 4.
    if (step == 0) continue;
    if (lastStep != 0 && (step > 0) != (lastStep > 0)) ++turns;
    lastStep = step;
  }
  return turns;
}

LineEquation FitLine(const InkSums& ink) {
  const auto count = static_cast<double>(ink.pointCount);
  const double a = count * ink.xy - ink.x * ink.y;
  const double b = ink.x * ink.x - count * ink.xx;
  // Both are zero when all points share one x or there are none, and normalising would divide by
  // zero. Otherwise, (0, 0), (1, 1), (2, 2) give a = 6, b = -6 and c = 0, a slope of 1.
  if (std::abs(a) < DBL_EPSILON && std::abs(b) < DBL_EPSILON) {
    return {-0.0, 1.0, -(ink.box.MinY + ink.box.MaxY) / 2.0};
  }
  return Normalised(a, b, ink.y * ink.xx - ink.x * ink.xy);
}

LineEquation LineThroughCentroid(const InkSums& ink, const LineEquation& direction) {
  // Ink without points gets the parallel through the origin.
  const double offset = ink.pointCount == 0 ? 0
                                            : -(direction.a * ink.x + direction.b * ink.y) /
                                                  static_cast<double>(ink.pointCount);
  return Normalised(direction.a, direction.b, offset);
}

LineEquation OffsetLine(const LineEquation& line, double offset) {
  return Normalised(line.a, line.b, line.c + offset);
}

LineEquation MeanTextDirection(std::span<const LineCluster> lines) {
  double slopeSum = 0;
  double weightSum = 0;
  for (const LineCluster& line : lines) {
    const LineEquation fit = FitLine(line);
    // Near-vertical fits would swamp the mean. For the rest, a level line of length 30 and one of
    // slope 0.5 and length 10 average to 50 / 1000 = 0.05.
    if (fit.b == 0 || std::abs(fit.Slope()) > 4) continue;
    const double slope = fit.Slope();
    const double length = std::sqrt(1 + slope * slope) * ProjectClusterExtent(fit, line).Length();
    slopeSum += length * length * slope;
    weightSum += length * length;
  }
  // Level when no line qualifies or none has any length.
  return Normalised(weightSum > 0 ? slopeSum / weightSum : 0, -1, 200);
}

double MeanSquaredResidual(const InkSums& ink, const LineEquation& line) {
  if (ink.pointCount == 0) return 0;
  const auto [a, b, c] = line;
  const auto count = static_cast<double>(ink.pointCount);
  // The sum of (ax + by + c) squared over all points, multiplied out so that only the running sums
  // are needed.
  const double sum = a * a * ink.xx + b * b * ink.yy + count * c * c +
                     2 * (a * c * ink.x + b * c * ink.y + a * b * ink.xy);
  // The terms cancel for straight ink, and rounding often leaves a little less than nothing.
  if (sum <= 0) return 0;
  // Dividing by b squared turns perpendicular distance into vertical: with b = 0.8, a distance of
  // 4 counts as 5. Ink off a vertical line has no finite vertical distance.
  return b == 0 ? DBL_MAX : sum / (b * b) / count;
}

double RmsResidual(const InkSums& ink, const LineEquation& line) {
  return std::sqrt(MeanSquaredResidual(ink, line));
}

double CentroidOffsetDistance(const InkSums& first, const InkSums& second,
                              const LineEquation& direction) {
  // Both lines have the same unit normal, so their offsets differ by the distance between them.
  return std::abs(LineThroughCentroid(second, direction).c -
                  LineThroughCentroid(first, direction).c);
}

bool CompareByCentroidOffset(const LineEquation& direction, const InkSums& first,
                             const InkSums& second) {
  const double firstOffset = LineThroughCentroid(first, direction).c;
  const double secondOffset = LineThroughCentroid(second, direction).c;
  // y grows downwards. For the level line (0, 1), mean heights 10 and 40 give offsets -10 and -40,
  // so the greater is above. A negative `b` reverses that.
  return direction.b >= 0 ? firstOffset > secondOffset : firstOffset < secondOffset;
}

Extent ProjectStrokeExtent(const LineEquation& line, const SplitStroke& stroke) {
  Extent extent;
  for (const Point point : stroke.points) {
    // The point's x minus `a` times its signed distance, simplified with a² + b² = 1, so `line`
    // must be normalised.
    const double foot = (stroke.XOf(point) * line.b - point.y * line.a) * line.b - line.a * line.c;
    extent = {std::min(extent.low, foot), std::max(extent.high, foot)};
  }
  return extent;
}

Extent ProjectClusterExtent(const LineEquation& line, const LineCluster& cluster) {
  Extent extent;
  for (const SplitStroke* stroke : cluster.strokes) {
    const Extent part = ProjectStrokeExtent(line, *stroke);
    // A stroke without points keeps its inverted starting extent, which changes neither bound.
    extent = {std::min(extent.low, part.low), std::max(extent.high, part.high)};
  }
  return extent;
}

bool CompareExtent(const Extent& first, const Extent& second) {
  const double tolerance = std::max(std::abs(first.low), std::abs(second.low)) * DBL_EPSILON;
  if (std::abs(first.low - second.low) < tolerance) return first.high < second.high;
  return first.low < second.low;
}

bool RectCrossesLine(const RectHcr& box, const LineEquation& line) {
  const Extent corners = CornerDistances(box, line);
  // A box that only touches the line from the positive side does not cross it.
  // RectOnNonNegativeSide() claims that box, so the two never both hold.
  return corners.low < 0 && corners.high >= 0;
}

bool RectOnNonNegativeSide(const RectHcr& box, const LineEquation& line) {
  return CornerDistances(box, line).low >= 0;
}

bool TouchesResidualBand(const InkSums& ink, const InkSums& reference) {
  const LineEquation fit = FitLine(reference);
  // A perfectly straight reference has no residual, and the test shrinks to that of
  // RectCrossesLine().
  const double halfWidth = 1.6 * RmsResidual(reference, fit);
  const Extent corners = CornerDistances(ink.box, fit);
  return corners.low < halfWidth && corners.high >= -halfWidth;
}

bool AreSideBySide(const LineCluster& first, const LineCluster& second, const LineEquation& line,
                   int language) {
  Extent left = ProjectClusterExtent(line, first);
  Extent right = ProjectClusterExtent(line, second);
  // Also keeps the divisions below from a zero length.
  if (left.Length() < DBL_EPSILON || right.Length() < DBL_EPSILON) return true;
  const bool swapped = right.low < left.low;
  if (swapped) std::swap(left, right);

  const double overlap = std::min(left.high, right.high) - right.low;
  if (overlap <= 0) return true;
  const double leftShare = overlap / left.Length();
  const double rightShare = overlap / right.Length();
  // After a swap, the right-hand extent belongs to `first`.
  const bool rightIsShortWord = (swapped ? first : second).StrokeCount() <= 2;
  // A short word within a long line, such as 40 to 60 within 0 to 100, has shares 0.2 and 1 and
  // would otherwise pass as side by side.
  if (IsEnglishLine(language) && rightShare > 0.98 && leftShare < 0.3 && rightIsShortWord) {
    return false;
  }
  // Both shares must exceed 0.66 to fail: 0 to 100 against 20 to 110 overlaps by 80, giving 0.8
  // and 0.89.
  return leftShare <= 0.66 || rightShare <= 0.66;
}

}  // namespace HWR::frontend
