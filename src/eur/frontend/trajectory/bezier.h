// Cubic Bézier pieces on integer points: fitting, splitting and sampling.
#pragma once

#include <array>
#include <vector>

#include "core/ink.h"

namespace HWR::frontend {

// The first and the last control point lie on the curve.
using BesierPiece = std::array<Point, 4>;

// Appends points about `step` apart along a polyline, its last point included. False for a step
// of 0, and when `out` would exceed kMaxInkPairs points.
[[nodiscard]] bool LinearInterpolate(Stroke polyline, int step, std::vector<Point>& out);

// Sets each point's share of the way along the polyline, 0 to 1, and returns the whole length.
int64_t ChordParameters(Stroke polyline, std::vector<float>& parameters);

// The least-squares cubic between the first and the last point.
BesierPiece BesierFit(Stroke points, std::span<const float> parameters);

Point BesierPoint(const BesierPiece& piece, float t);

// Appends length / step points at even steps of t. The end point is left to whatever follows.
void BesierSample(const BesierPiece& piece, int64_t length, int step, std::vector<Point>& out);

// The part before t and the part after it.
std::array<BesierPiece, 2> BesierSplit(const BesierPiece& piece, float t);

// Rounds half up, and stays within the coordinates.
Point RoundedPoint(float x, float y);

}  // namespace HWR::frontend
