/*
 * Runs a window of frames through a hidden layer with a sigmoid and then a linear output layer.
 * LoadBNModelAPK() checks a component and gives views into its bytes, which must outlive the
 * model; the fixed-point path relies on those checks. The floating-point functions share
 * ApplyFloat() and compare sizes on each call.
 */
#include "eur/decoder/model/bottleneck.h"

#include <array>
#include <cstdio>
#include <vector>

#include "core/hwr_math.h"
#include "eur/decoder/model/kernels.h"

namespace HWR {

using decoder::DenseLayer;
using decoder::kFeatureDim;
using decoder::kMaxBottleneckHidden;

namespace {

// What 1.0 becomes in each layer's fixed-point input.
constexpr int kInputUnit = 1000;
// A sigmoid gives at most 1, so the scaled value stays below the 16-bit limit of 32,767.
constexpr int kHiddenUnit = 30000;

// Where the parameters lie in the floating-point array, in elements.
constexpr int64_t kBlobHiddenBiases = 450'560;
// The hidden biases before it have 451,200 - 450,560 = 640 places, one for each of
// kMaxBottleneckHidden; a smaller layer leaves the rest unread.
constexpr int64_t kBlobOutputWeights = 451'200;
constexpr int64_t kBlobOutputBiases = 492'160;

void ApplyFixedPoint(const DenseLayer<int16_t>& layer, int32_t scale, std::span<const float> input,
                     int unit, std::span<float> output) {
  // Sized for either layer: 640 covers a full window of (2 x 5 + 1) x 40 = 440 inputs as well as
  // the hidden outputs.
  std::array<int16_t, kMaxBottleneckHidden> fixed;
  for (size_t i = 0; i < input.size(); ++i) {
    // A value that is too large wraps.
    fixed[i] = static_cast<int16_t>(SaturatingCast<int32_t>(input[i] * static_cast<float>(unit)));
  }
  std::array<int64_t, kMaxBottleneckHidden> sums;
  // The weights must number inputs times outputs. On any other count the kernel returns without
  // writing, and `sums` has no initial value.
  arraymultiply_tiled_int_asm(std::span(fixed).first(input.size()), layer.weights,
                              std::span(sums).first(output.size()));
  // Undoes both scales, in 64 bits because their product can pass 32. Input 0.5 at unit 1000 is
  // 500, weight 0.25 at scale 1000 is 250, and 125,000 / 1,000,000 gives 0.125.
  const auto divisor = static_cast<float>(int64_t{scale} * unit);
  for (size_t i = 0; i < output.size(); ++i) {
    output[i] = static_cast<float>(sums[i]) / divisor + layer.biases[i];
  }
}

bool ApplyFloat(const DenseLayer<float>& layer, std::span<const float> input,
                std::span<float> output) {
  if (layer.biases.size() != output.size() || !arraymultiply_tiled(input, layer.weights, output)) {
    return false;
  }
  element_plus(output, layer.biases, output);
  return true;
}

}  // namespace

std::optional<BNModel> LoadBNModelAPK(Bytes component) {
  ByteReader in(component);
  // A second cursor follows the offsets, so that `in` can go on reading the header fields in
  // sequence.
  ByteReader data(component);
  BNModel model;
  model.hiddenScale = in.Skip(decoder::kComponentHeaderSize + 4).I32();
  model.inputCount = in.I32();
  model.hiddenCount = in.I32();
  model.outputScale = in.I32();
  const int64_t hidden = model.hiddenCount;
  model.hidden.weights = data.Seek(in.I64()).Array<int16_t>(hidden * model.inputCount);
  model.output.weights = data.Seek(in.I64()).Array<int16_t>(hidden * kFeatureDim);
  model.hidden.biases = data.Seek(in.I64()).Array<float>(hidden);
  model.output.biases = data.Seek(in.I64()).Array<float>(kFeatureDim);

  // The counts bound the fixed-size buffers of the fixed-point path, and a zero scale would make
  // its divisor zero.
  const bool sound = in.ok() && data.ok() && model.hiddenScale != 0 && model.outputScale != 0 &&
                     InRange(model.inputCount, 1, decoder::kMaxBottleneckInputs) &&
                     InRange(hidden, 1, kMaxBottleneckHidden);
  return sound ? std::optional(model) : std::nullopt;
}

void feedforward_fast_multi_fixpoint_fromDat(const BNModel& model, std::span<const float> window,
                                             decoder::FeatureRow output) {
  std::array<float, kMaxBottleneckHidden> storage;
  const auto hidden = std::span(storage).first(model.hiddenCount);
  ApplyFixedPoint(model.hidden, model.hiddenScale, window.first(model.inputCount), kInputUnit,
                  hidden);
  ApplyFixedPoint(model.output, model.outputScale, HWRMath::sigmoid_lookup(hidden), kHiddenUnit,
                  output);
}

bool feedforward_fast_multi_fromDat(std::span<const float> input,
                                    const decoder::FloatBottleneck& network,
                                    decoder::FeatureRow output) {
  std::vector<float> hidden(network.hidden.biases.size());
  // ApplyFloat() compares sizes before its first write, so a false result leaves `output` as it
  // was.
  return ApplyFloat(network.hidden, input, hidden) &&
         ApplyFloat(network.output, HWRMath::sigmoid_lookup(hidden), output);
}

bool feedforward_fast_multi(const BNModel& shape, std::span<const float> input,
                            PackedArray<float> blob, decoder::FeatureRow output) {
  ByteReader in(blob.bytes());
  const auto at = [&](int64_t first, int64_t count) {
    return in.Seek(first * int64_t{sizeof(float)}).Array<float>(count);
  };
  const int64_t hidden = shape.hiddenCount;
  const decoder::FloatBottleneck network{
      {at(0, hidden * shape.inputCount), at(kBlobHiddenBiases, hidden)},
      {at(kBlobOutputWeights, hidden * kFeatureDim), at(kBlobOutputBiases, kFeatureDim)}};
  return in.ok() && feedforward_fast_multi_fromDat(input, network, output);
}

bool arraymultiply_tiled(std::span<const float> a, PackedArray<float> b, std::span<float> c) {
  if (b.size() != a.size() * c.size()) {
    std::fputs("sizes of matrix are not match!\n", stderr);
    return false;
  }
  // Dot_asm() adds to what its output already holds.
  std::ranges::fill(c, 0.0F);
  // Every input and output takes part, not only whole blocks of four: none is silently dropped.
  Dot_asm(a, b, c);
  return true;
}

void element_plus(std::span<const float> a, PackedArray<float> b, std::span<float> c) {
  for (size_t i = 0; i < c.size(); ++i) c[i] = a[i] + b[i];
}

}  // namespace HWR
