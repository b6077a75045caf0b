// Fits the projection, the templates and the acceptance weights of the symbol models.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "symbols/samples.h"
#include "writers/recog_library_writer.h"

namespace orla::tools {

struct Projection {
  static constexpr int kDivisor = 476;
  static constexpr int kOffset = 24;

  std::vector<int8_t> rows;

  FeatureVector operator()(const HWR::scr::RawFeatures& raw) const;
};

// The principal directions at right angles to the mean, so that the vectors need no centring. They
// are scaled to the distances that the symbol finders' limits expect.
Projection FitProjection(std::span<const Samples> variants);

// The mean of each variant.
std::vector<FeatureVector> FitTemplates(std::span<const Samples> variants,
                                        const Projection& projection);

// Weights whose measure is about 1,000 for the members and -1,000 for the others.
std::vector<int32_t> FitWeights(const Samples& members, const Samples& others,
                                const Projection& projection);

}  // namespace orla::tools
