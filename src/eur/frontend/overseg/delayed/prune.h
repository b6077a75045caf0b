// Removes the segmentation points that probably lie inside a letter, where no mark should go.
#pragma once

#include "eur/frontend/overseg/seg_points.h"

namespace HWR::OverSegForHMM {

void PruneOverSegments(const LineInk& line, SegPoints& points);

// The first of its rules: a cut inside a low stretch that the pen goes over twice on the base line.
void PruneRetraces(const LineInk& line, SegPoints& points);

}  // namespace HWR::OverSegForHMM
