// The cut features that follow the pen on both sides of a span's two ends. Positions are indices
// into the line's points, which end with a stroke end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/ink.h"

namespace HWR::segment {

using DirectionFeatures = std::array<int16_t, 32>;

// Four x and then four y values for each of four trails: back from the point before the span, on
// from its first point, back from its last one, and on from the point behind it. Nothing when the
// span does not lie in the ink.
std::optional<DirectionFeatures> Get32GeoFeat(InkView ink, int leftStart, int leftEnd, int centerY,
                                              int coreHeight);

// About 127 times the sine of the turn between the stroke that ends at `end` and the one that
// starts at `start`. Missing unless both have three points.
int16_t GetCurvatureFeature(InkView ink, int end, int start);

}  // namespace HWR::segment
