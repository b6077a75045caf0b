// What the pen does at one point of a stroke of at least two.
#pragma once

#include <array>
#include <cstdint>

#include "core/ink.h"

namespace HWR::HMMFeature {

// The movement in x and y, over about two steps.
std::array<int32_t, 2> ExtractFeatureDelta(Stroke stroke, int i);

// The writing direction: 127 times its cosine and sine, and its distance from "right" in eighths of
// a half turn.
std::array<int32_t, 3> ExtractFeatureDirection(Stroke stroke, int i);

// The turn: 126 times its cosine and sine, and its size in sixteenths of a full turn.
std::array<int32_t, 3> ExtractFeatureCurvature(Stroke stroke, int i);

}  // namespace HWR::HMMFeature
