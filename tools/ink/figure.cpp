/*
 * Measures polylines and spaces their points anew. Resampled cuts a curve at its sharp corners and
 * hands each run between them to AppendEvenly, so no corner is rounded off. The extents start
 * inside out, so the first point included sets all four sides.
 */
#include "ink/figure.h"

#include <algorithm>
#include <span>

namespace orla::tools {
namespace {

// A turn of more than 60 degrees.
bool IsCorner(Vec2 before, Vec2 at, Vec2 after) {
  const Vec2 in = at - before;
  const Vec2 out = after - at;
  // The dot product is both lengths times the cosine, and cos 60° is 0.5. Without a division, a
  // segment of no length needs no special case.
  return in.Dot(out) < 0.5 * in.Length() * out.Length();
}

double RunLength(std::span<const Vec2> run) {
  double length = 0;
  for (size_t i = 1; i < run.size(); ++i) length += (run[i] - run[i - 1]).Length();
  return length;
}

// Divides the run evenly and appends all but its first point.
void AppendEvenly(std::span<const Vec2> run, double spacing, Curve& out) {
  const double length = RunLength(run);
  // Length 10 at spacing 4 gives 3 steps, with points at 3.33, 6.67 and the end.
  const double steps = std::ceil(length / spacing);
  double step = 1;
  double walked = 0;
  for (size_t i = 1; i < run.size(); ++i) {
    const Vec2 segment = run[i] - run[i - 1];
    const double reach = segment.Length();
    // The step carries over from segment to segment, so spacing is even along the run, not within
    // each segment.
    for (; step < steps && length * step / steps < walked + reach; ++step) {
      out.push_back(run[i - 1] + segment * ((length * step / steps - walked) / reach));
    }
    walked += reach;
  }
  out.push_back(run.back());
}

}  // namespace

void Extent::Include(const Curve& curve) {
  for (const Vec2 point : curve) {
    left = std::min(left, point.x);
    top = std::min(top, point.y);
    right = std::max(right, point.x);
    bottom = std::max(bottom, point.y);
  }
}

Extent ExtentOf(const Curve& curve) {
  Extent extent;
  extent.Include(curve);
  return extent;
}

Extent ExtentOf(const Figure& figure) {
  Extent extent;
  for (const Curve& curve : figure) extent.Include(curve);
  return extent;
}

double LengthOf(const Curve& curve) { return RunLength(curve); }

Curve Resampled(Curve curve, double spacing) {
  // Repeated points would hide a corner, since a segment without length has no direction. A dot
  // shrinks to one point and skips the loop; an empty curve is not allowed.
  curve.erase(std::unique(curve.begin(), curve.end()), curve.end());
  Curve out = {curve.front()};
  size_t start = 0;
  for (size_t i = 1; i < curve.size(); ++i) {
    if (i + 1 == curve.size() || IsCorner(curve[i - 1], curve[i], curve[i + 1])) {
      AppendEvenly(std::span(curve).subspan(start, i - start + 1), spacing, out);
      start = i;
    }
  }
  return out;
}

}  // namespace orla::tools
