// Directional elements: how much of the ink in a band of columns around a point runs horizontally,
// rises, stands upright or falls.
#pragma once

#include <span>

#include "eur/decoder/features/line_image.h"
#include "eur/decoder/features/raw_frame.h"

namespace HWR::HMMFeature {

// Draws the steps of every stroke with the value 1 and a square pen.
void GetBinaryBitmap(int thickness, InkView points, LineImage& image);

// For each pixel that reaches `threshold` (1 or more), the counts of the four directions that its
// neighbours suggest: two bits each from the lowest up, where 3 stands for 4.
LineImage GetDEF4Feature(const LineImage& ink, int threshold);

// Fills the values from kElementDim. The box is one that ExtractFeatColumn has accepted.
void ExtractFeatDEF7(InkView points, const stBaselineHcr& baseline, std::span<RawFrame> frames);

}  // namespace HWR::HMMFeature
