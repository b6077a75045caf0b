// Knows the punctuation marks and dotted letters whose strokes stand apart.
#pragma once

#include "cjk/common/segment_line.h"
#include "core/request_state.h"

namespace HWR::segment {

// Whether the slot's strokes are a dot and a stem that suit its best candidate, or three dots in a
// row.
bool SomeSymbol(const stTemplateInfoHcr& slot, const stSegGlobalInfoHcr& line,
                const stGlobalParamHcr& request);

}  // namespace HWR::segment
