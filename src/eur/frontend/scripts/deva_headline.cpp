#include "eur/frontend/scripts/deva_headline.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "eur/frontend/trajectory/direction_norm.h"
#include "eur/frontend/trajectory/geometry.h"

namespace HWR::frontend {
namespace {

float Ratio(int64_t a, int64_t b) { return static_cast<float>(a) / static_cast<float>(b); }
float Aspect(const RectHcr& box) { return Ratio(box.Width() + 1, box.Height() + 1); }
int Distance(Point a, Point b) { return WideSqrt(SquaredDistance(a, b)); }

enum class Relation { kNone, kCovers, kCovered, kOverlaps, kNoWidth };

// How the x range of `a` lies to that of `b`. An overlap counts above `share` of a's width. Ranges
// that start together have no relation.
Relation IntervalRelation(const RectHcr& a, const RectHcr& b, float share) {
  if (a.Width() <= 0) return Relation::kNoWidth;
  if (a.MinX == b.MinX) return Relation::kNone;
  const bool startsFirst = a.MinX < b.MinX;
  if (startsFirst && a.MaxX >= b.MaxX) return Relation::kCovers;
  if (!startsFirst && a.MaxX <= b.MaxX) return Relation::kCovered;
  const int overlap = startsFirst ? a.MaxX - b.MinX : b.MaxX - a.MinX;
  return Ratio(overlap, a.Width()) > share ? Relation::kOverlaps : Relation::kNone;
}

void ClearHeadlines(LineInk& line) {
  for (LineStroke& stroke : line.strokes) stroke.strokeType = 0;
}

template <typename Predicate>
bool AnyHeadline(const LineInk& line, Predicate test) {
  return std::ranges::any_of(line.strokes, [&](const LineStroke& stroke) {
    return IsHeadline(stroke) && test(stroke.box);
  });
}

int64_t HeadlineWidth(const LineInk& line) {
  int64_t width = 0;
  for (const LineStroke& stroke : line.strokes) {
    if (IsHeadline(stroke)) width += stroke.box.Width() + 1;
  }
  return width;
}

struct Course {
  int span = 0;      // from the leftmost point to the rightmost
  float slope = 0;   // between the same two
  int distance = 0;  // from the first point to the last
};

Course CourseOf(Stroke points) {
  const Point left = *std::ranges::min_element(points, {}, &Point::x);
  const Point right = *std::ranges::max_element(points, {}, &Point::x);
  // An upright stroke has no slope, and fails every test of it.
  const float slope = left.x == right.x ? std::numeric_limits<float>::infinity()
                                        : Ratio(right.y - left.y, right.x - left.x);
  return {Distance(left, right), slope, Distance(points.front(), points.back())};
}

// Flags the wide, level strokes. Returns whether all strokes of the line are about straight.
bool FlagCandidates(LineInk& line) {
  bool allDirect = true;
  bool allSpanning = true;
  Course course;  // a stroke of one or two points inherits it from the stroke before
  for (LineStroke& stroke : line.strokes) {
    int64_t length = 0;
    for (int i = 1; i < stroke.PointCount(); ++i) {
      length += Distance(stroke.points[i - 1], stroke.points[i]);
    }
    length = std::max<int64_t>(length, 1);
    if (stroke.PointCount() > 2) course = CourseOf(stroke.points);

    allDirect &= Ratio(course.distance, length) > 0.7F;
    allSpanning &= Ratio(course.span, length) > 0.7F;
    const float aspect = Aspect(stroke.box);
    const bool isFlat = aspect >= 4 || (aspect >= 1 && Ratio(course.span, length) >= 0.7F);
    if (isFlat && course.slope <= 0.3F && line.baseline.CoreHeight() <= 10 * stroke.box.Width()) {
      stroke.strokeType = kStrokeHeadline;
    }
  }
  return allDirect || allSpanning;
}

// Two of three strokes are like bars, one above the other.
bool HasTwinBars(const LineInk& line, const RectHcr& ink) {
  const auto areTwins = [&](int first, int second) {
    if (!IsHeadline(line.strokes[first]) || !IsHeadline(line.strokes[second])) return false;
    const RectHcr& a = line.strokes[first].box;
    const RectHcr& b = line.strokes[second].box;
    return !IsAnyOf(IntervalRelation(a, b, 0.7F), Relation::kNone, Relation::kNoWidth) &&
           std::abs(a.CenterY() - b.CenterY()) > (ink.Height() + 1) / 4 &&
           std::abs(a.Width() - b.Width()) < std::max(a.Width(), b.Width()) / 3;
  };
  if (!IsHeadline(line.strokes[0])) return areTwins(1, 2) || areTwins(2, 1);
  return areTwins(0, 1) || areTwins(0, 2) || areTwins(1, 0) || areTwins(2, 0);
}

// A bar at half height crosses the other stroke; nothing hangs from it.
void DropCrossBar(LineInk& line) {
  const int top = line.baseline.upperLine;
  const int height = line.baseline.CoreHeight();
  const auto bar = std::ranges::find_if(line.strokes, [&](const LineStroke& stroke) {
    const int centre = stroke.box.CenterY();
    return IsHeadline(stroke) && centre > top + height / 4 && centre < top + 3 * height / 4;
  });
  if (bar != line.strokes.end()) bar->strokeType = 0;
}

// Signs and digits of two or three strokes have bars too.
void DropBarsOfSigns(LineInk& line, const RectHcr& ink, bool allStraight) {
  const bool isTall = ink.Width() < ink.Height();
  if (allStraight && line.StrokeCount() < 4 && isTall) ClearHeadlines(line);
  if (line.StrokeCount() == 3 && HasTwinBars(line, ink)) ClearHeadlines(line);
  if (line.StrokeCount() == 2 && isTall) DropCrossBar(line);
}

void DropOvershadowed(LineInk& line) {
  for (LineStroke& stroke : line.strokes) {
    const RectHcr& box = stroke.box;
    const auto overshadows = [&](const RectHcr& other) {
      return IsAnyOf(IntervalRelation(box, other, 0.8F), Relation::kCovered, Relation::kOverlaps) ||
             (4 * (box.MinY - other.MinY) > line.baseline.bottom && other.Width() > box.Width());
    };
    if (IsHeadline(stroke) && AnyHeadline(line, overshadows)) stroke.strokeType = 0;
  }
}

// Whether a letter hangs from the stroke, unless an earlier one shows it to be its own small bar.
bool CarriesLetter(const LineInk& line, const LineStroke& candidate) {
  const stBaselineHcr& zone = line.baseline;
  const RectHcr& bar = candidate.box;
  const int width = bar.Width() + 1;
  const bool isShort = 3 * width < 2 * zone.CoreHeight() && 10 * width < zone.right - zone.left;
  for (const LineStroke& stroke : line.strokes) {
    if (&stroke == &candidate || stroke.PointCount() <= 3) continue;
    const RectHcr& other = stroke.box;
    const bool startsInside = other.MinY < bar.MinY && bar.MaxY < other.MaxY &&
                              other.MinX < bar.MinX && bar.MinX < other.MaxX;
    if (isShort && startsInside) return false;
    const bool hangs = other.MaxY - bar.MaxY > (other.Height() + 1) / 2;
    if (hangs && width + other.Width() + 1 > Union(bar, other).Width() + 3) return true;
  }
  return false;
}

// The number of points with which the stroke starts as a headline, if it then turns into a letter.
std::optional<int> HeadlinePrefix(const LineInk& line, const LineStroke& stroke) {
  constexpr int kLeastPoints = 9;
  constexpr float kLeastAspect = 3.33F;
  const auto sharesRange = [&](const RectHcr& headline) {
    return IntervalRelation(stroke.box, headline, 0.9F) != Relation::kNone;
  };
  if (IsHeadline(stroke) || stroke.PointCount() < kLeastPoints) return std::nullopt;
  const Stroke points = stroke.points;
  RectHcr prefix = BoxOf(points.first(kLeastPoints));
  if (Aspect(prefix) < kLeastAspect || AnyHeadline(line, sharesRange)) return std::nullopt;

  int length = kLeastPoints;
  for (; length < stroke.PointCount(); ++length) {
    RectHcr grown = prefix;
    grown.Include(points[length]);
    if (Ratio(grown.Width(), grown.Height() + 1) < kLeastAspect) break;
    prefix = grown;
  }
  if (length == stroke.PointCount()) return std::nullopt;
  if (std::min(points[length].x, points.back().x) < points.front().x) return std::nullopt;

  const auto liesAbove = [&](const RectHcr& headline) {
    return prefix.MinY - headline.MinY > line.baseline.CoreHeight() / 4 &&
           headline.Width() > prefix.Width();
  };
  return AnyHeadline(line, liesAbove) ? std::nullopt : std::optional(length);
}

void SplitOffHeadlines(LineInk& line) {
  for (int i = 0; i < line.StrokeCount(); ++i) {
    LineStroke& head = line.strokes[i];
    const std::optional<int> length = HeadlinePrefix(line, head);
    if (!length) continue;

    const int shared = *length - 1;  // both parts get this point
    LineStroke rest = head;
    rest.points.erase(rest.points.begin(), rest.points.begin() + shared);
    rest.box = BoxOf(rest.points);
    rest.piecePos += (eur::kWholeStroke - head.piecePos) * shared / head.PointCount();
    head.points.resize(*length);
    head.box = BoxOf(head.points);
    head.strokeType = kStrokeHeadline;
    line.strokes.insert(line.strokes.begin() + i + 1, std::move(rest));
  }
}

}  // namespace

void FindHeadlines(LineInk& line) {
  if (line.StrokeCount() < 2) return;
  const RectHcr ink = line.Bounds();
  const bool allStraight = FlagCandidates(line);
  DropBarsOfSigns(line, ink, allStraight);
  DropOvershadowed(line);
  for (LineStroke& stroke : line.strokes) {
    if (IsHeadline(stroke) && !CarriesLetter(line, stroke)) stroke.strokeType = 0;
  }
  SplitOffHeadlines(line);
  if (Aspect(ink) > 1.5F && Ratio(HeadlineWidth(line), ink.Width() + 1) < 0.4F)
    ClearHeadlines(line);
}

bool StraightenAlongHeadline(LineInk& line) {
  constexpr size_t kMaxFitPoints = 127;
  constexpr int kMargin = 9362;  // takes part in the rounding of y
  const stBaselineHcr& zone = line.baseline;
  if (Ratio(HeadlineWidth(line), zone.right - zone.left + 1) < 0.8F) return true;

  std::vector<Point> points;
  for (const LineStroke& stroke : line.strokes) {
    if (!IsHeadline(stroke) || stroke.box.Width() <= zone.CoreHeight() + 1) continue;
    if (points.size() + stroke.points.size() > kMaxFitPoints) break;
    points.insert(points.end(), stroke.points.begin(), stroke.points.end());
  }
  const std::optional<FittedLine> fit = PreprocHMM::leastSqrLineFit(points);
  if (!fit) return true;
  const int64_t rise = fit->numerator;
  const int64_t run = fit->denominator;
  if (5 * std::abs(rise) < run || 4 * std::abs(rise) > 7 * run) return true;

  // Two shears, not a rotation: the second one uses the new x.
  const auto level = [=](Point p) {
    const int64_t x = p.x + DivOrZero(p.y * rise, run) + kMargin;
    return WidePoint{x, p.y + kMargin - DivOrZero(x * rise, run)};
  };
  return MapPoints(line, level, BoundsAfter(line, level).min);
}

}  // namespace HWR::frontend
