// From ink to the raw direction features: the steps that every classifier and its trainer share.
#pragma once

#include <optional>
#include <span>

#include "core/byte_ink.h"
#include "core/ink.h"
#include "scr/direction_features.h"  // IWYU pragma: export

namespace HWR::scr {

// Exactly the features that a recognition of this ink projects; nothing for an ink without a point.
// The ink ends with its marks.
std::optional<RawFeatures> RawFeaturesOf(InkView ink, int slant = 0);

// Whether a scratch area holds the character record (else -30), its points (-40) and the raw
// features (-50). Returns kDone if so.
int CheckRoomForFeatures(int scratchSize);

// Normalises the ink and extracts its features. Returns kDone, or -60 or -70 when the first or the
// second fails.
int ComputeRawFeatures(std::span<BytePoint> ink, int slant, int scratchSize, RawFeatures& raw);

}  // namespace HWR::scr
