// Gathers proposals that lie within two points of each other, and lets one stand for each group.
#pragma once

#include "eur/frontend/overseg/seg_points.h"

namespace HWR::OverSegForHMM {

// The result holds each place once.
SegPoints MergeProposals(const LineInk& line, const SegPoints& proposals);

}  // namespace HWR::OverSegForHMM
