// Draws ink for tests: shapes as polylines, joined into the engine's marked form.
//
//   const StrokePointList ink = MakeInk({Line(0, 0, 0, 100), Dot(40, 100)});
#pragma once

#include <initializer_list>
#include <ostream>
#include <vector>

#include "core/ink.h"

namespace orla::test {

// The points of one stroke.
using Trace = std::vector<HWR::Point>;

// About how far apart a pen's samples lie.
inline constexpr int kPenStep = 4;

Trace Dot(int x, int y);
// Through every corner, with points at most `step` apart.
Trace Polyline(const Trace& corners, int step = kPenStep);
Trace Line(int x0, int y0, int x1, int y1, int step = kPenStep);
// Angles are in degrees from the x axis and grow clockwise on the page.
Trace Arc(int centerX, int centerY, int radiusX, int radiusY, int fromDegrees, int toDegrees,
          int step = kPenStep);
Trace Circle(int centerX, int centerY, int radius, int step = kPenStep);

// One stroke that runs through all the given ones.
Trace Joined(const std::vector<Trace>& traces);
Trace Moved(Trace trace, int dx, int dy);
std::vector<Trace> Moved(std::vector<Trace> traces, int dx, int dy);

// Each stroke with its end mark, then the end of the ink.
HWR::StrokePointList MakeInk(const std::vector<Trace>& traces);

}  // namespace orla::test

namespace HWR {

void PrintTo(Point point, std::ostream* out);
void PrintTo(const RectHcr& box, std::ostream* out);

}  // namespace HWR
