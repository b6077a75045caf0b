// Makes groups of strokes, merges neighbours that lie within each other, and measures the result.
#pragma once

#include "cjk/common/stroke_groups.h"
#include "core/seg_param.h"
#include "core/stroke_info.h"

namespace HWR::cjk::presegment {

// Of the strokes from `first` up to, but without, `end`. Leaves `box2` empty.
stTemplatePreSegHcr MakeGroup(StrokeRecords strokes, int first, int end);

void MergeNeighbours(StrokeRecords strokes, const SegParam& seg, int language,
                     sgWORDPATHHCR& groups);

// Centres the boxes on their mean points, except in Japanese. From here on the sizes and distances
// in `seg` are those of groups, not of strokes.
void UpdateGroupStatistics(SegParam& seg, sgWORDPATHHCR& groups, int language);

}  // namespace HWR::cjk::presegment
