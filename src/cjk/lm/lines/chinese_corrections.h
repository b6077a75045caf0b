// Hand-made corrections for confusions that the segmentation and the language model leave in a
// Chinese line. They move strings only: scores and path indices stay at their ranks.
#pragma once

#include "cjk/common/post_line.h"
#include "core/request_state.h"

namespace HWR::lm {

// Those that may merge slots or exchange paths; they come before the character records are built.
void CorrectChineseLine(const stGlobalParamHcr& param, stPostGlobalInfoHcr& post,
                        stLineCandBufHcr& line);

// Three small circles are three ideographic full stops.
void ReadThreeFullStops(const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
                        stLineCandBufHcr& line);

}  // namespace HWR::lm
