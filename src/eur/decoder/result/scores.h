// Decoder scores are natural logarithms of probabilities: larger is better.
#pragma once

namespace HWR::decoder {

inline constexpr float kNoScore = -1e10F;
// Well above kNoScore, so that a score stays dead whatever is added to it.
inline constexpr float kDeadScore = -5e9F;

// At or below this scale the language model counts for nothing, and nothing is divided by it.
inline constexpr float kLeastLmScale = 0.001F;

}  // namespace HWR::decoder
