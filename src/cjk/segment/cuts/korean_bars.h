// The bar of a Korean vowel is one plain stroke, easily taken for a "1" or a "-" of its own. These
// rules favour the span that joins it to its consonant.
#pragma once

#include <cstdint>
#include <span>

#include "cjk/segment/cuts/cut.h"

namespace HWR::segment {

// May rewrite the score of `cut`, which is the last of `cutScores`.
void ExceptionalProcessForOneStroke(const Cut& cut, const SpanTable& spans,
                                    std::span<int64_t> cutScores);

}  // namespace HWR::segment
