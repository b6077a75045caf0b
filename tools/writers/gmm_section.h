// Builds the segmentation model of a CJK database.
#pragma once

#include <vector>

#include "core/byte_writer.h"

namespace orla::tools {

// A vector x costs constant - logWeight + sum((x - mean)² inverseVariance).
struct GmmComponent {
  float logWeight = 0;
  float constant = 0;
  std::vector<float> mean;
  std::vector<float> inverseVariance;
};

struct SegmentationGmm {
  // The mixtures see (feature - featureMean) x featureScale.
  std::vector<float> featureMean;
  std::vector<float> featureScale;
  std::vector<GmmComponent> seg;   // spans that end at a cut between characters
  std::vector<GmmComponent> conj;  // all other spans
};

// The section stores no sizes: the reader takes the dimension from the language, and the number of
// components from the length. So this throws std::invalid_argument unless all vectors are equally
// long, and both mixtures too.
HWR::Image WriteGmmSection(const SegmentationGmm& model);

// A model without mixtures, which scores every cut 0.
SegmentationGmm NeutralGmm(int language, bool overlaid);

}  // namespace orla::tools
