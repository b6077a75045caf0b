/*
 * Measures the ink of one recognised character. The constructor settles two views of it, and the
 * methods read one or the other: the record's own run serves the stroke count, the line fitting
 * and the choice between slash and bracket, while the run extended back to the start of its first
 * stroke serves the boxes, length, tangent and projection. Lines are held as a, b, c with ax + by
 * + c = 0.
 */
#include "post/char_ink.h"

#include <algorithm>
#include <cmath>

namespace HWR::post {
namespace {

_RECT RectOf(InkView pairs) {
  const RectHcr box = BoxOf(pairs);
  return {static_cast<float>(box.MinX), static_cast<float>(box.MinY), static_cast<float>(box.MaxX),
          static_cast<float>(box.MaxY)};
}

std::vector<Point> PointsOf(InkView pairs) {
  std::vector<Point> points;
  std::ranges::remove_copy_if(pairs, std::back_inserter(points), IsMark);
  return points;
}

Line Horizontal(Point through) { return {0, -1, static_cast<double>(through.y)}; }
Line Vertical(Point through) { return {1, 0, -static_cast<double>(through.x)}; }

// From (1, 1) to (3, 5) this gives {4, -2, -2}, and (3, 5) fits: 12 - 10 - 2 = 0. Equal x values
// go to Vertical, which also covers two identical points.
Line Through(Point from, Point to) {
  if (from.x == to.x) return Vertical(from);
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  return {dy, -dx, from.y * dx - from.x * dy};
}

// Needs at least one point, because both searches are dereferenced unchecked.
Line ThroughExtremes(std::span<const Point> points) {
  return Through(*std::ranges::min_element(points, {}, &Point::y),
                 *std::ranges::max_element(points, {}, &Point::y));
}

}  // namespace

CharInk::CharInk(InkView ink, const stCharResultHwr& record)
    : run_(RunIn(WithoutEnd(ink), record)) {
  if (run_.empty()) return;
  // The run may begin in the middle of a stroke, so the start moves back to just after the nearest
  // mark. The end stays, so the last stroke may remain open. Both views point into the caller's
  // ink, which must outlive them.
  int start = OffsetOf(run_, ink);
  const int end = start + static_cast<int>(run_.size());
  while (start > 0 && !IsMark(ink[start - 1])) --start;
  wholeStrokes_ = ink.subspan(start, end - start);
}

// Counts end marks, so a last stroke without one is left out.
int CharInk::GetStrokeNumber() const {
  return static_cast<int>(std::ranges::count_if(run_, IsStrokeEnd));
}

Line CharInk::FitLineLeastSquares() const {
  if (run_.size() <= 2) return Horizontal(run_.empty() ? Point{} : run_.front());

  const Stroke stroke = FirstStroke();
  double sumX = 0, sumXX = 0, sumXY = 0, sumY = 0;
  for (const Point point : stroke) {
    const double x = point.x;
    sumX += x;
    sumXX += x * x;
    sumXY += x * point.y;
    sumY += point.y;
  }
  // The points (0, 1), (1, 3), (2, 5) have the sums 3, 5, 13 and 9, hence a determinant of 6, a
  // slope of (39 - 27) / 6 = 2 and an offset of (45 - 39) / 6 = 1.
  const auto count = static_cast<double>(stroke.size());
  const double determinant = count * sumXX - sumX * sumX;
  // The determinant is zero when all points share one x, where no slope exists; the line y = 0 is
  // returned then.
  if (determinant == 0) return {0, -1, 0};
  return {(count * sumXY - sumX * sumY) / determinant, -1,
          (sumY * sumXX - sumX * sumXY) / determinant};
}

Line CharInk::ReferenceLineOf(ReferenceLine reference) const {
  const Stroke stroke = FirstStroke();
  if (reference == ReferenceLine::kExtremesOfTwoStrokes) {
    const auto strokes = SplitStrokes(run_);
    // The extra one is the mark between the two strokes, which PointsOf drops again.
    const size_t pairs = strokes.size() < 2 ? stroke.size() : stroke.size() + 1 + strokes[1].size();
    return ThroughExtremes(PointsOf(run_.first(pairs)));
  }
  // Runs of one or two pairs get the horizontal line that the fit returns for them, whether chord
  // or extremes were asked for.
  if (reference == ReferenceLine::kFitted || run_.size() <= 2) return FitLineLeastSquares();
  return reference == ReferenceLine::kChord ? Through(stroke.front(), stroke.back())
                                            : ThroughExtremes(stroke);
}

// The mean perpendicular distance of the first stroke's points, even when the line itself was
// drawn from two strokes. Without points the result is NAN, which compares false with every
// number, so callers have to test for it.
float CharInk::GetDistanceFromLine(ReferenceLine reference) const {
  const Stroke stroke = FirstStroke();
  if (stroke.empty()) return NAN;

  const auto [a, b, c] = ReferenceLineOf(reference);
  double sum = 0;
  for (const Point point : stroke) sum += std::abs(a * point.x + b * point.y + c);
  // The coefficients are not normalised, so the sum is divided by the length of (a, b): 5 for a
  // line with a = 4 and b = -3.
  return static_cast<float>(sum / std::sqrt(a * a + b * b) / static_cast<double>(stroke.size()));
}

char16_t CharInk::DecideSlashOrBracket() const {
  const std::vector<Point> points = PointsOf(run_);
  if (points.empty()) return u')';

  const Point first = points.front();
  const Point last = points.back();
  const bool steep =
      first.x == last.x || std::abs(first.y - last.y) > 2 * std::abs(first.x - last.x);
  const float middleX = static_cast<float>(first.x + last.x) * 0.5F;
  const float middleY = static_cast<float>(first.y + last.y) * 0.5F;
  const Point nearest = std::ranges::min(points, {}, [&](Point point) {
    const float dx = static_cast<float>(point.x) - middleX;
    const float dy = static_cast<float>(point.y) - middleY;
    return dx * dx + dy * dy;
  });
  // A bracket bulges to the right of the middle between its ends. From (10, 0) to (10, 40) by way
  // of (18, 20), the bulge is 8 against a fifth of the width, 1.6, so it is a bracket. A straight
  // stroke passes through the middle and is a slash.
  return steep && static_cast<float>(nearest.x) - middleX > RectOf(run_).Width() / 5 ? u')' : u'/';
}

_RECT CharInk::GetOutRect() const { return RectOf(wholeStrokes_); }

_RECT CharInk::GetOneStrokeRect() const { return RectOf(*Strokes(wholeStrokes_).begin()); }

// The straight distance from the first point to the last, not the length of the path: from (0, 0)
// to (3, 4) it is 5 whatever the detour.
float CharInk::GetStrokeLength() const {
  const std::vector<Point> points = PointsOf(wholeStrokes_);
  if (points.empty()) return 0;
  return std::sqrt(static_cast<float>(SquaredDistance(points.front(), points.back())));
}

float CharInk::GetStrokeTangentValue() const {
  const Stroke stroke = *Strokes(wholeStrokes_).begin();
  if (stroke.empty() || stroke.front().x == stroke.back().x) return kVertical;
  return static_cast<float>(stroke.back().y - stroke.front().y) /
         static_cast<float>(stroke.back().x - stroke.front().x);
}

int CharInk::GetMatchedXPos(int y) const {
  const Stroke stroke = *Strokes(wholeStrokes_).begin();
  if (stroke.empty()) return kMarkX;
  // Among points equally near to `y` the earliest in the stroke wins.
  return std::ranges::min(stroke, {}, [y](Point point) { return std::abs(point.y - y); }).x;
}

int CharInk::GetSplitPartsOfVerticalProjection() const {
  std::vector<_RECT> boxes;
  for (const Stroke stroke : Strokes(wholeStrokes_)) boxes.push_back(RectOf(stroke));
  // A last stroke that the run cuts short does not count when it is a dot at the origin.
  const bool open = !boxes.empty() && !IsMark(wholeStrokes_.back());
  if (open && boxes.back().right <= 0 && boxes.back().bottom <= 0) boxes.pop_back();
  return CalculateSplitPartsOfVerticalProjection(GetOutRect(), boxes);
}

std::vector<float> CharInk::GetYaxisVarianceOfEachStroke() const {
  std::vector<float> variances;
  for (const Stroke stroke : Strokes(wholeStrokes_)) {
    const auto count = static_cast<float>(stroke.size());
    float sum = 0;
    for (const Point point : stroke) sum += point.y;
    float squares = 0;
    for (const Point point : stroke) {
      const float deviation = static_cast<float>(point.y) - sum / count;
      squares += deviation * deviation;
    }
    variances.push_back(squares / count);
  }
  return variances;
}

int CalculateSplitPartsOfVerticalProjection(const _RECT& box, const std::vector<_RECT>& strokes) {
  // With a width of 20 there are 25 cells. A stroke from 0 to 5 covers cells 0 to 6 and a last one
  // from 12 to 20 covers 11 to 24; the gap from 7 to 10 makes two parts.
  const int cells = static_cast<int>(box.Width()) + 5;
  if (cells <= 0) return 1;

  // Each stroke covers one cell more on either side, which closes gaps of up to two.
  std::vector<bool> covered(cells);
  for (const _RECT& stroke : strokes) {
    // The last stroke in the list, wherever it lies, is extended to the right edge, so the spare
    // cells there never count as a gap. The loop's limits, 1 and cells - 2, keep both neighbours
    // of a cell inside the vector.
    const int last = &stroke == &strokes.back() ? cells : static_cast<int>(stroke.right - box.left);
    for (int cell = std::max(1, static_cast<int>(stroke.left - box.left));
         cell <= std::min(last, cells - 2); ++cell) {
      covered[cell - 1] = covered[cell] = covered[cell + 1] = true;
    }
  }

  int parts = 1;
  for (int cell = 0; cell < cells; ++cell) {
    // Counts a gap once, at its first uncovered cell.
    if (!covered[cell] && (cell == 0 || covered[cell - 1])) ++parts;
  }
  return parts;
}

int MeanOf(InkView pairs, uint16_t Point::*coordinate) {
  // Marks are left out, as their coordinates would distort the mean.
  const std::vector<Point> points = PointsOf(pairs);
  int64_t sum = 0;
  for (const Point point : points) sum += point.*coordinate;
  return static_cast<int>(DivOrZero(sum, std::ssize(points)));
}

}  // namespace HWR::post
