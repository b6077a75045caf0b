// Reads the strokes of slots again with the single-character recognizer.
#pragma once

#include <initializer_list>
#include <optional>

#include "cjk/common/post_line.h"
#include "core/request_state.h"

namespace HWR::lm {

// The slots are read together, as one character. Nothing when the recognizer fails.
std::optional<stTempRecInfor> RecognizeSlotStrokes(
    const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
    std::initializer_list<const stTemplateInfoHcr*> slots);

}  // namespace HWR::lm
