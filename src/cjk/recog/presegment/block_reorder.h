// Moves strokes that were added to an earlier character back to it, so that every character is a
// run of consecutive strokes.
#pragma once

#include <span>
#include <vector>

#include "cjk/common/segment_line.h"
#include "cjk/recog/presegment/cuts.h"

namespace HWR::cjk::presegment {

// Rewrites both inks of the line, their records, `strokeOrder` (one entry for each written stroke,
// or none) and the cuts. Strokes of drawn symbols keep their places. A failure is only recorded.
void StrokereOrderInBlock(stSegGlobalInfoHcr& line, std::span<int32_t> strokeOrder,
                          const std::vector<bool>& delayed, int coreHeight, int maxStrokes,
                          Cuts& cuts);

}  // namespace HWR::cjk::presegment
