// The optional two-layer network that turns a window of feature frames into one better frame.
#pragma once

#include <optional>
#include <span>

#include "core/byte_reader.h"
#include "eur/decoder/db/db_format.h"

namespace HWR {

namespace decoder {

inline constexpr int kBottleneckContext = 5;  // frames on each side of the one in hand
inline constexpr int kMaxBottleneckInputs = (2 * kBottleneckContext + 1) * kFeatureDim;
inline constexpr int kMaxBottleneckHidden = 640;

using FeatureRow = std::span<float, kFeatureDim>;

// A layer has a row of weights, and a bias, for each of its outputs.
template <typename Weight>
struct DenseLayer {
  PackedArray<Weight> weights;
  PackedArray<float> biases;
};

struct FloatBottleneck {
  DenseLayer<float> hidden;
  DenseLayer<float> output;
};

}  // namespace decoder

// A view of a bottleneck component. Stored weights are the real ones times their layer's scale.
struct BNModel {
  int inputCount = 0;
  int hiddenCount = 0;
  int32_t hiddenScale = 0;
  int32_t outputScale = 0;
  decoder::DenseLayer<int16_t> hidden;
  decoder::DenseLayer<int16_t> output;
};

std::optional<BNModel> LoadBNModelAPK(Bytes component);

// The window has at least the model's input count.
void feedforward_fast_multi_fixpoint_fromDat(const BNModel& model, std::span<const float> window,
                                             decoder::FeatureRow output);

// The network in floating point, which the decoder does not use. False when sizes do not agree.
bool feedforward_fast_multi_fromDat(std::span<const float> input,
                                    const decoder::FloatBottleneck& network,
                                    decoder::FeatureRow output);
// The same with `shape`'s sizes, and the parameters at their fixed places in one array.
bool feedforward_fast_multi(const BNModel& shape, std::span<const float> input,
                            PackedArray<float> blob, decoder::FeatureRow output);

// c = b a, where b has a row for each output. False when sizes do not agree.
bool arraymultiply_tiled(std::span<const float> a, PackedArray<float> b, std::span<float> c);
// c = a + b
void element_plus(std::span<const float> a, PackedArray<float> b, std::span<float> c);

}  // namespace HWR
