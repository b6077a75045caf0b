// Levels a line that was written uphill or downhill.
//
// Both methods fit a line through the feet of the pen's descents and rotate the ink along it. They
// leave the ink at the origin, with its box and a first guess at the core zone in the baseline.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "eur/common/line_ink.h"

namespace HWR::frontend {

// y = x * numerator / denominator + intercept. The denominator of a very steep line can be 0.
struct FittedLine {
  int64_t numerator = 0;
  int64_t denominator = 1;
  int64_t intercept = 0;
};

}  // namespace HWR::frontend

namespace HWR::PreprocHMM {

// By turning points. False for a line without ink, with too many turning points, or too large to
// be rotated.
[[nodiscard]] bool DirectionNorm(eur::LineInk& line);

// Nothing for fewer than two points, or when all have the same x.
std::optional<frontend::FittedLine> leastSqrLineFit(std::span<const Point> points);

// Negative when the boxes overlap horizontally.
constexpr int GetRectXDist(const RectHcr& a, const RectHcr& b) {
  return a.MinX < b.MinX ? b.MinX - a.MaxX : a.MinX - b.MaxX;
}

}  // namespace HWR::PreprocHMM

namespace HWR::PreprocHMMARA {

// By down strokes; it rotates only when more than leastCount + 1 of them are usable. False for a
// line without ink or too large to be rotated.
[[nodiscard]] bool DirectionNormByDownStroke(eur::LineInk& line, int leastCount);

}  // namespace HWR::PreprocHMMARA
