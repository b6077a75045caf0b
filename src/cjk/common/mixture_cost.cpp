/*
 * Scores each component as its constant minus its weight, plus the squared offsets times the
 * inverse variances, and keeps the lowest score.
 */
#include "cjk/common/mixture_cost.h"

#include <cmath>

namespace HWR::cjk {

float MixtureCost(const Mixture& mixture, std::span<const float> features) {
  const size_t dimension = features.size();
  float best = kNoFitCost;
  for (size_t component = 0; component < mixture.Weight.size(); ++component) {
    const Floats mean = mixture.Mean.subspan(component * dimension, dimension);
    const Floats inverseVariance = mixture.Var.subspan(component * dimension, dimension);
    float cost = mixture.Const[component] - mixture.Weight[component];
    for (size_t i = 0; i < dimension; ++i) {
      const float offset = features[i] - mean[i];
      cost = std::fma(offset * offset, inverseVariance[i], cost);
      if (cost >= best) break;
    }
    // A NaN cost fails this comparison and the one above, so it never becomes the best.
    if (cost < best) best = cost;
  }
  return best;
}

}  // namespace HWR::cjk
