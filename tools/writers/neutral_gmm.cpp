// Apart from the writer, since it needs the engine's own feature count, which the shared library
// keeps to itself: a test over the shared library may still write a section.
#include "core/model_views.h"
#include "writers/gmm_section.h"

namespace orla::tools {

SegmentationGmm NeutralGmm(int language, bool overlaid) {
  SegmentationGmm model;
  model.featureMean.assign(HWR::GmmFeatureCount(language, overlaid), 0);
  model.featureScale.assign(model.featureMean.size(), 1);
  return model;
}

}  // namespace orla::tools
