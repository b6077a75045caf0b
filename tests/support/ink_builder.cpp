/*
 * Turns simple shapes into evenly sampled pen strokes and packs them into marked ink. Line goes
 * through Polyline and Circle through Arc, and both share StepsOver for the spacing and At for
 * rounding. MakeInk then adds the marks that the engine expects. The printers at the end make
 * failed comparisons readable.
 */
#include "support/ink_builder.h"

#include <cmath>
#include <numbers>

namespace orla::test {
namespace {

// Coordinates must round to 0 to 65535. A negative one would wrap around to a large value.
HWR::Point At(double x, double y) {
  return {static_cast<uint16_t>(std::lround(x)), static_cast<uint16_t>(std::lround(y))};
}

// Rounding up keeps the steps no longer than asked: 10 / 4 gives 3. The minimum of 1 saves callers
// from dividing by 0 when the length is 0.
int StepsOver(double length, int step) {
  return std::max(1, static_cast<int>(std::ceil(length / step)));
}

}  // namespace

Trace Dot(int x, int y) { return {At(x, y)}; }

Trace Polyline(const Trace& corners, int step) {
  // The list needs at least one corner, since front() on an empty one is undefined.
  Trace trace{corners.front()};
  for (size_t i = 1; i < corners.size(); ++i) {
    const HWR::Point from = corners[i - 1];
    const double dx = corners[i].x - from.x;
    const double dy = corners[i].y - from.y;
    const int steps = StepsOver(std::hypot(dx, dy), step);
    // Starting at 1 avoids repeating the corner where the last segment ended, and k = steps lands
    // exactly on the next one.
    for (int k = 1; k <= steps; ++k) {
      trace.push_back(At(from.x + dx * k / steps, from.y + dy * k / steps));
    }
  }
  return trace;
}

Trace Line(int x0, int y0, int x1, int y1, int step) {
  return Polyline({At(x0, y0), At(x1, y1)}, step);
}

Trace Arc(int centerX, int centerY, int radiusX, int radiusY, int fromDegrees, int toDegrees,
          int step) {
  const double from = fromDegrees * std::numbers::pi / 180;
  const double sweep = (toDegrees - fromDegrees) * std::numbers::pi / 180;
  // The larger radius gives the longest arc, so the spacing also holds on an ellipse. A circle of
  // radius 30 is 188.5 long, which makes 48 steps and 49 points.
  const int steps = StepsOver(std::abs(sweep) * std::max(radiusX, radiusY), step);
  Trace trace;
  for (int k = 0; k <= steps; ++k) {
    const double angle = from + sweep * k / steps;
    trace.push_back(At(centerX + radiusX * std::cos(angle), centerY + radiusY * std::sin(angle)));
  }
  return trace;
}

Trace Circle(int centerX, int centerY, int radius, int step) {
  return Arc(centerX, centerY, radius, radius, -90, -450, step);  // from the top, anticlockwise
}

Trace Joined(const std::vector<Trace>& traces) {
  Trace joined;
  // Gaps between the traces are not filled with points, so the stroke jumps straight across them.
  for (const Trace& trace : traces) joined.insert(joined.end(), trace.begin(), trace.end());
  return joined;
}

Trace Moved(Trace trace, int dx, int dy) {
  for (HWR::Point& point : trace) point = At(point.x + dx, point.y + dy);
  return trace;
}

std::vector<Trace> Moved(std::vector<Trace> traces, int dx, int dy) {
  for (Trace& trace : traces) trace = Moved(trace, dx, dy);
  return traces;
}

HWR::StrokePointList MakeInk(const std::vector<Trace>& traces) {
  HWR::StrokePointList ink;
  for (const Trace& trace : traces) HWR::AppendStroke(ink, trace);
  ink.push_back(HWR::kInkEnd);
  return ink;
}

}  // namespace orla::test

namespace HWR {

// GoogleTest finds PrintTo through the argument's namespace, so these must stay in HWR.
void PrintTo(Point point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }

void PrintTo(const RectHcr& box, std::ostream* out) {
  *out << "x " << box.MinX << ".." << box.MaxX << ", y " << box.MinY << ".." << box.MaxY;
}

}  // namespace HWR
