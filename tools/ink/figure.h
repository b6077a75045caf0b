// Ink in real numbers, as it is while being shaped.
#pragma once

#include <cmath>
#include <limits>
#include <vector>

namespace orla::tools {

struct Vec2 {
  double x = 0;
  double y = 0;

  bool operator==(const Vec2&) const = default;
  Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  Vec2 operator*(double factor) const { return {x * factor, y * factor}; }
  double Dot(Vec2 other) const { return x * other.x + y * other.y; }
  double Length() const { return std::sqrt(Dot(*this)); }
};

// One stroke, as a polyline of at least one point.
using Curve = std::vector<Vec2>;
// Strokes in writing order.
using Figure = std::vector<Curve>;

struct Extent {
  double left = std::numeric_limits<double>::max();
  double top = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  double bottom = std::numeric_limits<double>::lowest();

  void Include(const Curve& curve);
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  Vec2 Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

Extent ExtentOf(const Curve& curve);
Extent ExtentOf(const Figure& figure);
double LengthOf(const Curve& curve);

template <typename Map>
void MapPoints(Figure& figure, Map map) {
  for (Curve& curve : figure) {
    for (Vec2& point : curve) point = map(point);
  }
}

// Points at most `spacing` apart along the curve. The ends and every sharp corner are among them,
// as a pen slows down there.
Curve Resampled(Curve curve, double spacing);

}  // namespace orla::tools
