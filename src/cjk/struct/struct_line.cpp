/*
 * Derives a shape for each stroke of a line and answers whether strokes meet, cross themselves or
 * come back to themselves. The questions about a single stroke share one scan over its point
 * pairs, and their answers are kept per stroke. Nothing refreshes a kept answer, so a stroke's
 * points must not change once it has been asked about.
 */
#include "cjk/struct/struct_line.h"

#include <algorithm>
#include <cstdlib>

namespace HWR::structural {
namespace {

constexpr int64_t kTouching = 40;  // a squared distance

// The squared distance of two points that touch and are nearly level or nearly plumb.
std::optional<int64_t> Contact(Point a, Point b) {
  const int across = std::min(std::abs(a.x - b.x), std::abs(a.y - b.y));
  // Both limits count: offsets of 6 and 2 touch, with a squared distance of 40, while 4 and 4 do
  // not, although 32 is closer.
  if (across > 3 || SquaredDistance(a, b) > kTouching) return std::nullopt;
  return SquaredDistance(a, b);
}

// Calls `visit` with the separation of each contact, at least `minSeparation` points apart, that is
// closer than all before it.
void ForEachCloserReturn(Stroke points, int minSeparation, auto visit) {
  // One above the limit, so that a first contact at exactly 40 still passes the strict comparison.
  // At 0 nothing can be closer and the scan ends.
  int64_t closest = kTouching + 1;
  for (int i = 0; i < std::ssize(points) && closest > 0; ++i) {
    for (int j = i + minSeparation; j < std::ssize(points); ++j) {
      if (const auto distance = Contact(points[i], points[j]); distance && *distance < closest) {
        closest = *distance;
        // Squared distances of 25, 9, 16 and 4, met in this order, give three visits, since 16 is
        // no closer than 9.
        visit(j - i);
      }
    }
  }
}

// A close pair that is too few points apart still hides later pairs that are no closer.
bool CrossesItself(Stroke points) {
  const int count = static_cast<int>(points.size());
  bool crosses = false;
  ForEachCloserReturn(points, count / 4 + 1, [&](int separation) {
    // With 40 points the scan starts at a separation of 11, but only 13 or more counts as a
    // crossing.
    crosses = crosses || 10 * separation > std::max(3 * count, 20);
  });
  return crosses;
}

int CountReturns(Stroke points, int minSeparation) {
  int count = 0;
  ForEachCloserReturn(points, minSeparation, [&](int) { ++count; });
  return count;
}

}  // namespace

StructLine::StructLine(stPostGlobalInfoHcr& postInfo, const stGlobalParamHcr& request)
    : info(postInfo), param(request), selfCrossings_(postInfo.strokes.size()) {
  // Shapes and kept answers share the stroke's number as index. Both are sized here, so a stroke
  // added to `info` later has neither.
  std::ranges::transform(info.strokes, std::back_inserter(struPost), StrokeShape::Of);
}

const StrokeShape& StructLine::StrokeAt(int stroke) const {
  static constexpr StrokeShape kNone;
  return Has(stroke) ? struPost[stroke] : kNone;
}

Stroke StructLine::PointsOf(int stroke) const {
  return Has(stroke) ? info.strokes[stroke].PointsIn(info.points) : Stroke();
}

bool StructLine::CalCrossPoint(int first, int second) const {
  if (!Has(first) || !Has(second)) return false;
  if (first == second) {
    auto& crosses = selfCrossings_[first].crosses;
    if (!crosses) crosses = CrossesItself(PointsOf(first));
    return *crosses;
  }

  const StrokeShape& a = struPost[first];
  const StrokeShape& b = struPost[second];
  // This decides more than speed: strokes whose boxes are apart do not cross, even if two of their
  // points are near enough for Contact.
  if (a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom) return false;
  return std::ranges::any_of(PointsOf(first), [others = PointsOf(second)](Point point) {
    return std::ranges::any_of(others,
                               [&](Point other) { return Contact(point, other).has_value(); });
  });
}

int StructLine::NearCrossPoint(int stroke) const {
  if (!Has(stroke)) return 0;
  auto& count = selfCrossings_[stroke].near;
  if (!count)
    count = CountReturns(PointsOf(stroke), std::max(struPost[stroke].pointNum, 25) / 5 + 1);
  return *count;
}

int StructLine::FarCrossPoint(int stroke) const {
  if (!Has(stroke)) return 0;
  auto& count = selfCrossings_[stroke].far;
  // For 50 points the separation is at least 41 here, against 11 in NearCrossPoint, so only a
  // stroke whose end nears its start counts.
  if (!count) count = CountReturns(PointsOf(stroke), 4 * struPost[stroke].pointNum / 5 + 1);
  return *count;
}

}  // namespace HWR::structural
