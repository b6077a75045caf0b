/*
 * Fits cubic curves to runs of points and evaluates, samples and splits them, alongside a
 * resampler for straight segments. ChordParameters gives each point its place from 0 to 1 along
 * the path, and BesierFit uses those places to find a piece of four control points. BesierPoint,
 * BesierSample and BesierSplit then work on such a piece. Nothing is kept between calls, and
 * results are whole coordinates, so small rounding differences arise at each step.
 */
#include "eur/frontend/trajectory/bezier.h"

#include <algorithm>

#include "core/error.h"
#include "eur/frontend/trajectory/geometry.h"

namespace HWR::frontend {
namespace {

// The weights of the control points at t, where rest is what t lacks of the whole.
template <typename T>
std::array<T, 4> Bernstein(T t, T rest) {
  return {rest * rest * rest, 3 * t * rest * rest, 3 * t * t * rest, t * t * t};
}

template <typename T>
T Blend(const std::array<T, 4>& weights, const BesierPiece& piece, uint16_t Point::*axis) {
  T sum = 0;
  // The sum needs a wide type for whole weights: a coordinate of 60000 times 1,000,000 does not
  // fit 32 bits.
  for (size_t i = 0; i < piece.size(); ++i) sum += weights[i] * piece[i].*axis;
  return sum;
}

Point TruncatedPoint(double x, double y) {
  return ClampedPoint(SaturatingCast<int32_t>(x), SaturatingCast<int32_t>(y));
}

// The normal equations for the two inner control points.
struct NormalEquations {
  // For one inner control point: its weight times the ink, and times the weights of the ends.
  struct Row {
    float x = 0, y = 0, first = 0, last = 0;

    void Add(Point point, float weight, const std::array<float, 4>& all) {
      x += static_cast<float>(point.x) * weight;
      y += static_cast<float>(point.y) * weight;
      first += all[0] * weight;
      last += all[3] * weight;
    }
    float RightSide(float ink, float firstEnd, float lastEnd) const {
      // The ends of the curve are fixed, so their share is taken off the ink's side, leaving only
      // the inner points unknown.
      return ink - firstEnd * first - lastEnd * last;
    }
  };

  // The matrix of the system, symmetric and the same for x and y: s11 * p1 + s12 * p2 = right side
  // of row1, and s12 * p1 + s22 * p2 = right side of row2.
  float s11 = 0, s22 = 0, s12 = 0;
  Row row1, row2;

  void Add(Point point, float t) {
    const auto weights = Bernstein(t, 1 - t);
    s11 += weights[1] * weights[1];
    s22 += weights[2] * weights[2];
    s12 += weights[1] * weights[2];
    row1.Add(point, weights[1], weights);
    row2.Add(point, weights[2], weights);
  }
};

}  // namespace

// Adding a half before the fraction is cut off rounds to the nearest: 3.6 becomes 4.1 and then 4.
Point RoundedPoint(float x, float y) { return TruncatedPoint(x + 0.5, y + 0.5); }

bool LinearInterpolate(Stroke polyline, int step, std::vector<Point>& out) {
  if (step <= 0) return Fail(kErrGeneral, "LinearInterpolate", false);
  for (size_t i = 0; i + 1 < polyline.size(); ++i) {
    const Point from = polyline[i];
    const Point to = polyline[i + 1];
    const int64_t length = RoundedDistance(from, to);
    // A segment shorter than the step still gives its starting point. One of length 10 with step 3
    // gives points at 0, 3 and 6; the last gap takes up the remainder.
    const int64_t count = std::max<int64_t>(length / step, 1);
    // Counts what `out` already held and leaves room for the closing point. On failure the earlier
    // segments stay in `out`.
    if (std::ssize(out) + count >= kMaxInkPairs) {
      return Fail(kErrGeneral, "LinearInterpolate", false);
    }
    out.push_back(from);
    for (int64_t j = 1; j < count; ++j) {
      const auto advance = [&](int delta) {
        // Division cuts toward zero, so the half takes the sign of the delta to round both
        // directions alike. A length of 0 never gets here, as its count is 1.
        const int64_t half = delta < 0 ? -(length >> 1) : length >> 1;
        return (j * step * delta + half) / length;
      };
      out.push_back(ClampedPoint(from.x + advance(to.x - from.x), from.y + advance(to.y - from.y)));
    }
  }
  // Each segment wrote only its start, so the end of the polyline is still due. The polyline must
  // not be empty.
  out.push_back(polyline.back());
  return true;
}

int64_t ChordParameters(Stroke polyline, std::vector<float>& parameters) {
  parameters.assign(polyline.size(), 0);
  int64_t length = 0;
  for (size_t i = 1; i < polyline.size(); ++i) {
    length += RoundedDistance(polyline[i - 1], polyline[i]);
    parameters[i] = static_cast<float>(length);
  }
  // When all points coincide, the parameters stay 0 and there is no division by zero.
  if (length > 0) {
    for (float& parameter : parameters) parameter /= static_cast<float>(length);
  }
  // Set outright, so that the last point lies at the end of the curve whatever the length was.
  // Distances of 3 and 1 give 0, 0.75 and 1.
  parameters.back() = 1;
  return length;
}

BesierPiece BesierFit(Stroke points, std::span<const float> parameters) {
  NormalEquations sums;
  for (size_t i = 0; i < points.size(); ++i) sums.Add(points[i], parameters[i]);

  const Point first = points.front();
  const Point last = points.back();
  BesierPiece piece = {first, first, last, last};
  const float determinant = sums.s11 * sums.s22 - sums.s12 * sums.s12;
  // With at most one point between the ends, the two inner control points cannot be told apart and
  // the determinant is about 0. They are then put at the thirds of the chord, which makes a
  // straight line: ends at 0 and 30 give 10 and 20.
  if (determinant < 0.001) {
    piece[1] = ClampedPoint((2 * first.x + last.x) / 3, (2 * first.y + last.y) / 3);
    piece[2] = ClampedPoint((first.x + 2 * last.x) / 3, (first.y + 2 * last.y) / 3);
  } else {
    const float x1 = sums.row1.RightSide(sums.row1.x, first.x, last.x);
    const float y1 = sums.row1.RightSide(sums.row1.y, first.y, last.y);
    const float x2 = sums.row2.RightSide(sums.row2.x, first.x, last.x);
    const float y2 = sums.row2.RightSide(sums.row2.y, first.y, last.y);
    // Cramer's rule, with the determinant shared by both points and both axes.
    piece[1] = RoundedPoint((x1 * sums.s22 - x2 * sums.s12) / determinant,
                            (y1 * sums.s22 - y2 * sums.s12) / determinant);
    piece[2] = RoundedPoint((x2 * sums.s11 - x1 * sums.s12) / determinant,
                            (y2 * sums.s11 - y1 * sums.s12) / determinant);
  }
  // A control point that was clamped both ways says nothing about the shape.
  if (piece[1] == Point{0, 0}) piece[1] = first;
  if (piece[2] == Point{0, 0}) piece[2] = last;
  return piece;
}

Point BesierPoint(const BesierPiece& piece, float t) {
  const auto [leftmost, rightmost] = std::ranges::minmax(piece, {}, &Point::x);
  if (rightmost.x - leftmost.x > 500) {
    const auto weights = Bernstein<double>(t, 1.0 - t);
    return TruncatedPoint(Blend(weights, piece, &Point::x), Blend(weights, piece, &Point::y));
  }
  // Hundredths are fine enough for a narrow piece.
  const int64_t percent = std::clamp(SaturatingCast<int>(100 * t), 0, 100);
  // Whole weights add up to 100 cubed, hence the division by 1,000,000. Control points at 0, 0,
  // 30, 30 and 50 percent give 15.
  const auto weights = Bernstein(percent, 100 - percent);
  return ClampedPoint(Blend(weights, piece, &Point::x) / 1'000'000,
                      Blend(weights, piece, &Point::y) / 1'000'000);
}

void BesierSample(const BesierPiece& piece, int64_t length, int step, std::vector<Point>& out) {
  // Starts at t = 0 and stops short of 1, so the end point is left to the caller. Length 10 and
  // step 3 give t = 0, 1/3 and 2/3; a length below the step gives nothing. The step must not be 0.
  const int64_t count = length / step;
  float t = 0;
  for (int64_t i = 0; i < count; ++i) {
    out.push_back(BesierPoint(piece, t));
    t += 1 / static_cast<float>(count);
  }
}

std::array<BesierPiece, 2> BesierSplit(const BesierPiece& piece, float t) {
  const auto between = [t](Point a, Point b) {
    const auto mix = [t](float from, float to) { return (1 - t) * from + t * to; };
    return TruncatedPoint(mix(a.x, b.x), mix(a.y, b.y));
  };
  const Point p01 = between(piece[0], piece[1]);
  const Point p12 = between(piece[1], piece[2]);
  const Point p23 = between(piece[2], piece[3]);
  const Point p012 = between(p01, p12);
  const Point p123 = between(p12, p23);
  // Both halves use this same point, so they meet without a gap although each mix is cut to whole
  // coordinates. For 0, 0, 8, 8 at t = 0.5 the cut is 4 and the halves are 0, 0, 2, 4 and 4, 6, 8,
  // 8.
  const Point cut = between(p012, p123);
  return {{{piece[0], p01, p012, cut}, {cut, p123, p23, piece[3]}}};
}

}  // namespace HWR::frontend
