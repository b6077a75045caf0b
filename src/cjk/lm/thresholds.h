// The first pass over a line: cuts every slot's candidates, and turns the distances of those that
// stay into costs that can be compared across the line's paths.
#pragma once

#include "cjk/common/post_line.h"
#include "cjk/lm/post_params.h"
#include "core/request_state.h"

namespace HWR::lm {

// Sets entries 1 to 10 of `param.SegThres`, the cost of a path by its rank.
void WritePathRankConstants(const PostProcParam& params, stGlobalParamHcr& param);

// Dropped candidates keep their codes behind the count, at kNoDistance. A path with a slot that has
// no candidate is emptied, but stays in the list.
void ApplyDistanceThresholds(const stPostGlobalInfoHcr& post, const PostProcParam& params,
                             const stGlobalParamHcr& param);

}  // namespace HWR::lm
