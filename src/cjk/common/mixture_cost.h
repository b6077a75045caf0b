// How badly a feature vector fits a mixture of Gaussians.
#pragma once

#include <span>

#include "core/model_views.h"

namespace HWR::cjk {

inline constexpr float kNoFitCost = 1e10f;

// The cost of the best component: never NaN, and kNoFitCost at most, which is also what a mixture
// without components gives. The features are normalized, and as many as the mixture has dimensions.
float MixtureCost(const Mixture& mixture, std::span<const float> features);

}  // namespace HWR::cjk
