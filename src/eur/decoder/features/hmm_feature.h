// The frames that an HMM set scores: one for each point of a preprocessed line. Stored models were
// trained on exactly this arithmetic, so every oddity in this folder has to stay.
#pragma once

#include <vector>

#include "core/cursive_line.h"
#include "core/ink.h"

namespace HWR::HMMFeature {

// `reference` is the same line interpolated to unit steps. The box in `baseline` must start at the
// origin and measure from 3 x 3 to 4,097 x 257 pixels. Gives decoder::kFeatureDim values a point.
// Returns kOk, or kErrGeneral with `frames` untouched.
[[nodiscard]] int GetAllFeatures(InkView points, InkView reference, const stBaselineHcr& baseline,
                                 std::vector<float>& frames);

// Bytes to budget for the frames of a line while they are computed, and for its images.
constexpr int CalcAllFeaturesMemSize(int pairCount) { return 320 * pairCount; }
constexpr int GetOfflineFeatRamSize() { return 2279988; }

}  // namespace HWR::HMMFeature
