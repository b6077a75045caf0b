// Evens out the spacing of points, and fills the gaps between them.
//
// The three thinnings split steps above 10 units and merge steps of 5 or less. A line that would
// reach kMaxInkPairs is left as it is.
#pragma once

#include "eur/common/line_ink.h"
#include "eur/frontend/trajectory/key_points.h"

namespace HWR::PreprocHMM {

// A point that comes too soon replaces the one before it, unless it is a key. Dots get a second
// point.
void InterpolateAndResampleNew(eur::LineInk& line, const ReSample::KeyPoints& keys);

// The same without keys or second points; a tiny mark is split at 5 units instead of 10.
void InterpolateAndResample(eur::LineInk& line);

// Sets `target` to the source with points `step` apart and none repeated. When that would fill
// `capacity` pairs, or the step is 0, it is false and copies as much of the source as fits.
[[nodiscard]] bool Interpolation(InkView source, StrokePointList& target, int capacity, int step);

}  // namespace HWR::PreprocHMM

namespace HWR::PreprocHMMARA {

// A point that comes too soon is dropped, unless it is a key. Dots get a second point.
void InterpolateAndResample(eur::LineInk& line, const ReSample::KeyPoints& keys);

}  // namespace HWR::PreprocHMMARA
