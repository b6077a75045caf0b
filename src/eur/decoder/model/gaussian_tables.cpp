/*
 * Checks a probability-table component and scores states from it with integer sums. FeatIdx() has
 * to turn a frame into table positions before StateScore() or TableScore() can use it. The tables
 * are views, so the component's bytes must outlive them, and scoring leans on the bounds that
 * LoadProbTableAPK() checks once.
 */
#include "eur/decoder/model/gaussian_tables.h"

#include <algorithm>

#include "core/numeric.h"
#include "eur/decoder/model/kernels.h"

namespace HWR {

using decoder::kFeatureDim;
using decoder::kFeatureLevels;
using decoder::kProbEntriesPerDim;

namespace {

// Of two levels equally near, the upper.
int NearestLevel(PackedArray<int32_t> levels, int64_t value) {
  // Needs ascending levels. The loop stops at two neighbours, and values beyond either end fall to
  // the first or last level. Between levels 100 and 200, 150 is 50 from each and goes to 200.
  int low = 0;
  int high = kFeatureLevels - 1;
  while (low + 1 < high) {
    const int middle = (low + high) / 2;
    (value < levels[middle] ? high : low) = middle;
  }
  return levels[high] - value > value - levels[low] ? low : high;
}

}  // namespace

std::optional<DBProbTable> LoadProbTableAPK(Bytes component, int stateCount) {
  ByteReader in(component);
  DBProbTable tables;
  const int64_t components = in.Skip(decoder::kComponentHeaderSize).I32();
  tables.constants = in.Array<int32_t>(components);
  tables.prob = in.Array<int16_t>(int64_t{kFeatureDim} * kProbEntriesPerDim);
  tables.levels = in.Array<int32_t>(int64_t{kFeatureDim} * kFeatureLevels);
  tables.gaussianIndex = in.Array<uint8_t>(kFeatureDim * components);
  ByteReader starts(in.Take(in.I32()));
  tables.mixtureStart = starts.Array<uint16_t>(stateCount);
  tables.mixtureCount = in.Skip(4).Array<uint8_t>(stateCount);
  if (!in.ok() || !starts.ok()) return std::nullopt;

  for (int state = 0; state < stateCount; ++state) {
    if (tables.mixtureStart[state] + tables.mixtureCount[state] > components) return std::nullopt;
  }
  // A larger index would reach into the next level's row of the table.
  const auto isGaussian = [](uint8_t index) { return index < decoder::kGaussiansPerDim; };
  if (!std::ranges::all_of(tables.gaussianIndex.Values(), isGaussian)) return std::nullopt;
  return tables;
}

void ProbTableState::FeatIdx(std::span<const float> features, std::span<uint32_t> index,
                             int step) const {
  for (size_t i = 0; i < features.size(); ++i) {
    const size_t dim = i % kFeatureDim;
    const int level = NearestLevel(tables_.levels.subspan(dim * kFeatureLevels, kFeatureLevels),
                                   SaturatingCast<int32_t>(features[i] * 10000 + 0.5F));
    // Dimension 2 at level 3 gives 2 x kProbEntriesPerDim + 3 x step, to which scoring adds the
    // component's Gaussian.
    index[i] = static_cast<uint32_t>(dim * kProbEntriesPerDim) + level * step;
  }
}

int32_t ProbTableState::StateScore(const decoder::FeatureIndex& index, int state) const {
  return TableScore_asm(tables_, index, state);
}

int32_t ProbTableState::TableScore(const decoder::FeatureIndex& index, int state) const {
  // 26 is no multiple of 8, which the Arm sum behind TableScore_asm() needs, so this takes the
  // portable one.
  return decoder::BestComponent(tables_, state, 26, [&](auto gaussians, int begin, int end) {
    return decoder::SumTableEntries(tables_, index, gaussians, begin, end);
  });
}

}  // namespace HWR
