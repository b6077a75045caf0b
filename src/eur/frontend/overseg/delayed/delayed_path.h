// The segmentation of a line with delayed marks: cut it at the points that survive pruning, put the
// pieces in order, and join again what still lies together.
#pragma once

#include "eur/frontend/overseg/seg_points.h"

namespace HWR::OverSegForHMM {

// As Segment, from the merged points on.
[[nodiscard]] int Segment_DelayedStroke(LineInk& line, SegPoints merged,
                                        std::vector<int32_t>& segList);

}  // namespace HWR::OverSegForHMM
