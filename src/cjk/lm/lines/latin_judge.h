// Judges by its ink whether a character of a CJK line is rather a piece of a Latin word.
#pragma once

#include "cjk/common/post_line.h"
#include "core/request_state.h"

namespace HWR::lm {

// The cost of the Latin reading less that of the CJK one: negative favours Latin. The request must
// have the model.
int EngJudgeScore(const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post, char16_t code,
                  const stTemplateInfoHcr& slot);

}  // namespace HWR::lm
