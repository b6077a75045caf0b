// Zero mean and unit variance, in fixed point.
#pragma once

#include <cstdint>
#include <span>

namespace HWR::HMMFeature {

// What one standard deviation becomes.
inline constexpr int kUnitDeviation = 10000;

// Within 0.03 percent of the root for values from 2^28 up to 2^30.
int32_t FixedSqrt(uint32_t value);

// Normalises the course of one feature over time.
void VarNormaliztion_part(std::span<int32_t> values);

}  // namespace HWR::HMMFeature
