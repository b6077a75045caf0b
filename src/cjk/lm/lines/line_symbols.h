// Puts the drawn symbols, which were taken out of a line before its segmentation, back into its
// text.
#pragma once

#include "cjk/lm/lines/char_records.h"

namespace HWR::lm {

// The records and the line's Latin words move with the best string.
void InsertLineSymbols(const stGlobalParamHcr& param, const stPostGlobalInfoHcr& post,
                       const StrokeLocator& locator, stLineCandBufHcr& line, LineRecords& records);

}  // namespace HWR::lm
