// Lengths and point transforms that stay exact for every coordinate.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/hwr_math.h"
#include "eur/common/line_ink.h"

namespace HWR::frontend {

using eur::LineInk;
using eur::LineStroke;

// HWRMath::FastSqrt2, continued beyond 32 bits.
inline int WideSqrt(int64_t value) {
  if (value < g_usSquareRootValueNum) return HWRMath::FastSqrt2(static_cast<uint32_t>(value));
  if (value <= std::numeric_limits<uint32_t>::max()) {
    return static_cast<int>(HWRMath::FastSqrt(static_cast<uint32_t>(value)));
  }
  return static_cast<int>(std::sqrt(static_cast<double>(value)));
}

inline int DistanceInSixteenths(Point a, Point b) { return WideSqrt(256 * SquaredDistance(a, b)); }
inline int RoundedDistance(Point a, Point b) { return (DistanceInSixteenths(a, b) + 8) >> 4; }
inline int ChessboardDistance(Point a, Point b) {
  return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

// The nearest point that is not a mark.
constexpr Point ClampedPoint(int64_t x, int64_t y) {
  return {static_cast<uint16_t>(std::clamp<int64_t>(x, 0, kMaxCoordinate)),
          static_cast<uint16_t>(std::clamp<int64_t>(y, 0, kMaxCoordinate))};
}

// The point `part` / `whole` of the way from one point to another, truncated toward the first.
constexpr Point PointBetween(Point from, Point to, int64_t part, int64_t whole) {
  return ClampedPoint(from.x + part * (to.x - from.x) / whole,
                      from.y + part * (to.y - from.y) / whole);
}

struct WidePoint {
  int64_t x = 0;
  int64_t y = 0;
};

struct WideBox {
  WidePoint min{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
  WidePoint max{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
};

// The box that the points would have after `map`, a function from Point to WidePoint.
template <typename Map>
WideBox BoundsAfter(const LineInk& line, Map map) {
  WideBox box;
  for (const LineStroke& stroke : line.strokes) {
    for (const Point point : stroke.points) {
      const WidePoint image = map(point);
      box.min = {std::min(box.min.x, image.x), std::min(box.min.y, image.y)};
      box.max = {std::max(box.max.x, image.x), std::max(box.max.y, image.y)};
    }
  }
  return box;
}

// Replaces each point by its image, counted from `origin`. False, with the line unchanged, when
// one would leave the coordinates.
template <typename Map>
[[nodiscard]] bool MapPoints(LineInk& line, Map map, WidePoint origin = {}) {
  const WideBox box = BoundsAfter(line, map);
  if (box.min.x < origin.x || box.max.x - origin.x > kMaxCoordinate) return false;
  if (box.min.y < origin.y || box.max.y - origin.y > kMaxCoordinate) return false;
  for (LineStroke& stroke : line.strokes) {
    for (Point& point : stroke.points) {
      const WidePoint image = map(point);
      point = ClampedPoint(image.x - origin.x, image.y - origin.y);
    }
  }
  return true;
}

// Moves the points, and nothing else, so that their box starts at (0, 0). Returns the box before.
inline RectHcr ShiftToOrigin(LineInk& line) {
  const RectHcr box = line.Bounds();
  for (LineStroke& stroke : line.strokes) {
    for (Point& point : stroke.points) point = ClampedPoint(point.x - box.MinX, point.y - box.MinY);
  }
  return box;
}

}  // namespace HWR::frontend
