// The inner loops of the two acoustic models: Advanced SIMD on 64-bit ARM, portable C++ elsewhere.
// Both add in the same order, so they give the same bits. Any width is handled, at any alignment.
#pragma once

#include <algorithm>
#include <limits>
#include <span>

#include "core/numeric.h"
#include "eur/decoder/model/gaussian_tables.h"

namespace HWR {

// y += W x, where W has a row of x.size() for each element of y.
void Dot_asm(std::span<const float> x, PackedArray<float> weights, std::span<float> y);

// The same for each frame: x has rows of k values, and y rows of n.
void MatMul_asm(std::span<const float> x, PackedArray<float> weights, std::span<float> y, size_t k,
                size_t frames, size_t n);

// c = B a, where B has a row of a.size() for each element of c. Does nothing when it has not.
void arraymultiply_tiled_int_asm(std::span<const int16_t> a, PackedArray<int16_t> b,
                                 std::span<int64_t> c);

// The state's best component, giving up on those that are behind after 24 dimensions.
int32_t TableScore_asm(const DBProbTable& tables, const decoder::FeatureIndex& index, int state);

namespace decoder {

// Over the dimensions from `begin` up to `end`, for one component's Gaussians.
inline int32_t SumTableEntries(const DBProbTable& tables, const FeatureIndex& index,
                               PackedArray<uint8_t> gaussians, int begin, int end) {
  int32_t sum = 0;
  for (int dim = begin; dim < end; ++dim) sum += tables.prob[index[dim] + gaussians[dim]];
  return sum;
}

// `sum(gaussians, begin, end)` does what SumTableEntries() does.
template <typename Sum>
int32_t BestComponent(const DBProbTable& tables, int state, int abandonAfter, Sum sum) {
  int64_t best = std::numeric_limits<int32_t>::min();
  const size_t first = tables.mixtureStart[state];
  for (size_t component = first; component < first + tables.mixtureCount[state]; ++component) {
    const auto gaussians = tables.gaussianIndex.subspan(component * kFeatureDim, kFeatureDim);
    const int64_t partial = int64_t{tables.constants[component]} + sum(gaussians, 0, abandonAfter);
    if (partial > best) best = std::max(best, partial + sum(gaussians, abandonAfter, kFeatureDim));
  }
  return SaturatingCast<int32_t>(best);
}

}  // namespace decoder
}  // namespace HWR
