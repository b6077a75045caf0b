// Cut features are 16-bit values in 64ths of a unit, which is usually the core height.
#pragma once

#include <algorithm>
#include <cstdint>

#include "cjk/segment/cuts/cut_scoring.h"
#include "core/numeric.h"

namespace HWR::segment {

inline constexpr int64_t kFeatureUnit = 64;

// Too large a value counts as missing. Too small a one wraps: models were trained on that.
constexpr int16_t ToFeature(int64_t value) {
  return static_cast<int16_t>(std::min<int64_t>(value, kMissingFeature));
}

constexpr int16_t GetNormalizedFeature(int64_t value, int64_t unit) {
  return ToFeature(DivOrZero(value * kFeatureUnit, unit));
}

// Grows with a span's inner gap against its outer one, also where either is an overlap.
constexpr int16_t GetGapDistanceRatio(int outer, int inner) {
  if (outer >= 0) return GetNormalizedFeature(inner, std::max(outer, 1));
  return inner >= 0 ? GetNormalizedFeature(inner, -outer) : GetNormalizedFeature(outer, inner);
}

}  // namespace HWR::segment
