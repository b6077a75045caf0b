/*
 * Writes a segmentation model as bare floats: the feature mean and scale, then the two mixtures.
 * The shape check comes first, as the output records no lengths.
 */
#include "writers/gmm_section.h"

#include <algorithm>
#include <stdexcept>

namespace orla::tools {
namespace {

bool HasOneShape(const SegmentationGmm& model) {
  const size_t dimension = model.featureMean.size();
  const auto fits = [&](const GmmComponent& component) {
    return component.mean.size() == dimension && component.inverseVariance.size() == dimension;
  };
  // Two empty mixtures pass, so a model from NeutralGmm is accepted.
  return model.featureScale.size() == dimension && model.seg.size() == model.conj.size() &&
         std::ranges::all_of(model.seg, fits) && std::ranges::all_of(model.conj, fits);
}

// Goes field by field: for two components, both weights, both means, both inverse variances, then
// both constants.
void WriteMixture(const std::vector<GmmComponent>& mixture, HWR::ByteWriter& out) {
  for (const GmmComponent& component : mixture) out.F32(component.logWeight);
  for (const GmmComponent& component : mixture) out.Array(component.mean);
  for (const GmmComponent& component : mixture) out.Array(component.inverseVariance);
  for (const GmmComponent& component : mixture) out.F32(component.constant);
}

}  // namespace

HWR::Image WriteGmmSection(const SegmentationGmm& model) {
  if (!HasOneShape(model)) throw std::invalid_argument("the parts of the GMM differ in size");
  HWR::ByteWriter out;
  out.Array(model.featureMean).Array(model.featureScale);
  // conj goes before seg, unlike in the struct; being equally long, they differ only by position.
  WriteMixture(model.conj, out);
  WriteMixture(model.seg, out);
  return out.Finish();
}

}  // namespace orla::tools
