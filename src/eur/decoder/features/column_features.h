// Measures of the column that a point lies in, taken from a softly shaded image of the line.
#pragma once

#include <span>

#include "core/cursive_line.h"
#include "eur/decoder/features/raw_frame.h"

namespace HWR::HMMFeature {

inline constexpr int kErrLineGeometry = 64;

// Fills the values from kColumnDim. Returns kOk; kErrLineGeometry for a box that is not at the
// origin, too small or too large; or kErrGeneral when the reference ink leaves the box.
[[nodiscard]] int ExtractFeatColumn(InkView points, InkView reference,
                                    const stBaselineHcr& baseline, std::span<RawFrame> frames);

}  // namespace HWR::HMMFeature
