// The features that follow the pen, and the derivatives of all features.
#pragma once

#include <span>

#include "eur/decoder/features/raw_frame.h"

namespace HWR::HMMFeature {

// Fills the values below kElementDim.
void ExtractFeat_online(InkView points, InkView reference, std::span<RawFrame> frames);

// Fills the values from kDerivativeDim with the summed differences over `window` frames to either
// side. Returns kOk, or kErrGeneral without frames or window.
[[nodiscard]] int GetDeltaFeature(std::span<RawFrame> frames, int window);

}  // namespace HWR::HMMFeature
