// Scores HMM states without floating point: each feature is cut to one of 64 levels, and a mixture
// component's log-likelihood is the sum of one table entry a dimension.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "core/byte_reader.h"
#include "eur/decoder/db/db_format.h"
#include "eur/decoder/model/bottleneck.h"

namespace HWR {

namespace decoder {

// A quantised frame: for each dimension, where its level's row of the probability table starts.
using FeatureIndex = std::array<uint32_t, kFeatureDim>;

}  // namespace decoder

// A view of a probability-table component.
struct DBProbTable {
  PackedArray<int32_t> levels;         // [dimension][level], feature value x 10,000
  PackedArray<uint8_t> gaussianIndex;  // [component][dimension]
  PackedArray<int16_t> prob;           // [dimension][level][Gaussian]
  PackedArray<int32_t> constants;      // [component]
  PackedArray<uint16_t> mixtureStart;  // [state], its first component
  PackedArray<uint8_t> mixtureCount;   // [state]
};

// Nothing unless the tables can score `stateCount` states.
std::optional<DBProbTable> LoadProbTableAPK(Bytes component, int stateCount);

class ProbTableState {
 public:
  ProbTableState(const std::optional<BNModel>& bottleneck, const DBProbTable& tables)
      : bottleneck_(bottleneck), tables_(tables) {}

  // Quantises whole frames; `index` has an entry for each feature.
  void FeatIdx(std::span<const float> features, std::span<uint32_t> index,
               int step = decoder::kGaussiansPerDim) const;

  // The state's best component; the lowest value when it has none. This is what the search uses.
  int32_t StateScore(const decoder::FeatureIndex& index, int state) const;
  // The same, but giving up on a poor component two dimensions later.
  int32_t TableScore(const decoder::FeatureIndex& index, int state) const;

  bool IsBNModel() const { return bottleneck_.has_value(); }
  const std::optional<BNModel>& Bottleneck() const { return bottleneck_; }

  static constexpr int GetDimension() { return decoder::kFeatureDim; }
  static constexpr size_t GetProbTableStateRamSize() { return sizeof(ProbTableState); }
  PackedArray<int16_t> GetProbTable() const { return tables_.prob; }
  PackedArray<uint8_t> GetGaussianIndexTable() const { return tables_.gaussianIndex; }
  PackedArray<int32_t> GetGConstTable() const { return tables_.constants; }
  PackedArray<uint8_t> GetMixtureNumber() const { return tables_.mixtureCount; }
  PackedArray<uint16_t> GetMixtureStartIndex() const { return tables_.mixtureStart; }

 private:
  std::optional<BNModel> bottleneck_;
  DBProbTable tables_;
};

}  // namespace HWR
