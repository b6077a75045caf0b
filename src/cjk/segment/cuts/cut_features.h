// Describes a cut to the model: 89 features, or 90 in overlaid writing. A profile selects among
// them by index.
#pragma once

#include <cstdint>
#include <vector>

#include "cjk/segment/cuts/cut.h"

namespace HWR {
namespace segment {

// Shape distances are the one costly measure that some profiles can do without.
bool ReadsShapeGaps(const CutProfile& profile);

}  // namespace segment

class SgmntStructFeature {
 public:
  // The spans have been recognized into `memory`.
  SgmntStructFeature(const segment::SpanTable& spans, const stGlobalMemoryHcr& memory)
      : spans_(spans), memory_(memory) {}

  // Both replace `features`. They fail when the span does not lie in the line's ink.
  bool SetGmmFeatures(const segment::Cut& cut, std::vector<int16_t>& features) const;
  bool SetGmmFeaturesOL(const segment::Cut& cut, std::vector<int16_t>& features) const;

 private:
  const segment::SpanTable& spans_;
  const stGlobalMemoryHcr& memory_;
};

}  // namespace HWR
