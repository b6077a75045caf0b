// Each kernel of the library beside its plain loop, on random numbers in the sizes of a full model.

#include "eur/decoder/model/kernels.h"

#include <benchmark/benchmark.h>

#include "bench/plain_kernels.h"
#include "ink/seeded_random.h"

namespace orla::bench {
namespace {

using namespace HWR;

constexpr size_t kTemplateDim = 160;
constexpr size_t kLayerWidth = 128;

// The count is also the seed, so the plain kernel and the library's get the same numbers in every
// run. Between draws whole numbers: a float array asked for from -1 to 1 holds only -1, 0 and 1.
template <typename T>
std::vector<T> RandomValues(size_t count, int low, int high) {
  tools::SeededRandom random(count);
  std::vector<T> values(count);
  for (T& value : values) value = static_cast<T>(random.Between(low, high));
  return values;
}

// The kernels take their tables as PackedArray, which is built from the raw bytes of the elements.
template <typename T>
PackedArray<T> Packed(const std::vector<T>& values) {
  return PackedArray<T>(std::as_bytes(std::span(values)));
}

// The parameter has the type of the plain function, so a library kernel whose arguments come to
// differ no longer compiles here. The same holds for the other benchmarks.
void Projection(benchmark::State& state, decltype(&plain::Project) kernel) {
  scr::RawFeatures raw;
  std::ranges::copy(RandomValues<uint8_t>(raw.size(), 0, 255), raw.begin());
  // One row of raw.size() factors for each of the 160 outputs.
  const auto transform = RandomValues<int16_t>(kTemplateDim * raw.size(), -2000, 2000);
  std::vector<int8_t> out(kTemplateDim);
  for (auto _ : state) kernel(raw, out, Packed(transform), 0);
}
BENCHMARK_CAPTURE(Projection, plain, plain::Project);
BENCHMARK_CAPTURE(Projection, library, SCRRecogCommon::TransformFeatureVector);

void TemplateDistance(benchmark::State& state, decltype(&plain::Distance) kernel) {
  const auto features = RandomValues<int8_t>(kTemplateDim, -128, 127);
  // 700 templates lie end to end, 112,000 bytes in all, and one iteration goes through all of
  // them. The time reported is therefore that of 700 distances, not of one.
  const auto templates = RandomValues<int8_t>(700 * kTemplateDim, -128, 127);
  for (auto _ : state) {
    for (size_t first = 0; first < templates.size(); first += kTemplateDim) {
      // The distance is not used for anything else, so without DoNotOptimize the compiler could
      // drop the work.
      benchmark::DoNotOptimize(kernel(features, std::span(templates).subspan(first, kTemplateDim)));
    }
  }
}
BENCHMARK_CAPTURE(TemplateDistance, plain, plain::Distance);
BENCHMARK_CAPTURE(TemplateDistance, library, scr::VectorDistance);

// The layer has 128 inputs and 512 outputs, so there are 65,536 weights. The plain kernel adds to
// y, which is not cleared between iterations, so the values in y mean nothing; only the time
// counts.
void MatrixVector(benchmark::State& state, decltype(&plain::MatrixVector) kernel) {
  const auto x = RandomValues<float>(kLayerWidth, -1, 1);
  std::vector<float> y(4 * kLayerWidth);
  const auto weights = RandomValues<float>(x.size() * y.size(), -1, 1);
  for (auto _ : state) kernel(x, Packed(weights), y);
}
BENCHMARK_CAPTURE(MatrixVector, plain, plain::MatrixVector);
BENCHMARK_CAPTURE(MatrixVector, library, Dot_asm);

// Does the work of MatrixVector for 50 frames in one call: x holds 50 * 128 values and y 50 * 512,
// frame after frame, with one set of weights for all.
void MatrixMatrix(benchmark::State& state, decltype(&plain::MatrixMatrix) kernel) {
  constexpr size_t kFrames = 50;
  constexpr size_t kOutputs = 4 * kLayerWidth;
  const auto x = RandomValues<float>(kFrames * kLayerWidth, -1, 1);
  const auto weights = RandomValues<float>(kOutputs * kLayerWidth, -1, 1);
  std::vector<float> y(kFrames * kOutputs);
  for (auto _ : state) kernel(x, Packed(weights), y, kLayerWidth, kFrames, kOutputs);
}
BENCHMARK_CAPTURE(MatrixMatrix, plain, plain::MatrixMatrix);
BENCHMARK_CAPTURE(MatrixMatrix, library, MatMul_asm);

void IntegerMatrixVector(benchmark::State& state, decltype(&plain::IntegerMatrixVector) kernel) {
  // The full range of int16_t is drawn. A product can reach 2^30 and a row adds up 256 of them, up
  // to 2^38, which is why the results are int64_t.
  const auto a = RandomValues<int16_t>(2 * kLayerWidth, -32768, 32767);
  std::vector<int64_t> c(2 * kLayerWidth);
  const auto b = RandomValues<int16_t>(a.size() * c.size(), -32768, 32767);
  for (auto _ : state) kernel(a, Packed(b), c);
}
BENCHMARK_CAPTURE(IntegerMatrixVector, plain, plain::IntegerMatrixVector);
BENCHMARK_CAPTURE(IntegerMatrixVector, library, arraymultiply_tiled_int_asm);

void TableScore(benchmark::State& state, decltype(&plain::TableScore) kernel) {
  using decoder::kFeatureDim;
  using decoder::kGaussiansPerDim;
  constexpr int kStates = 500;
  constexpr int kComponents = 8;
  constexpr int kLevels = 64;
  // One byte for each state, component and dimension, below kGaussiansPerDim because it selects
  // one entry among that many.
  const auto gaussians =
      RandomValues<uint8_t>(kStates * kComponents * kFeatureDim, 0, kGaussiansPerDim - 1);
  const auto prob = RandomValues<int16_t>(kFeatureDim * kLevels * kGaussiansPerDim, -3000, 0);
  const auto constants = RandomValues<int32_t>(kStates * kComponents, -3000, 0);
  const std::vector<uint8_t> counts(kStates, kComponents);
  std::vector<uint16_t> starts;
  // Every state has 8 components, so state i starts at i * 8. The last start is 499 * 8 = 3992;
  // many more states would outgrow uint16_t.
  for (int i = 0; i < kStates; ++i) starts.push_back(static_cast<uint16_t>(i * kComponents));
  const DBProbTable tables{.gaussianIndex = Packed(gaussians),
                           .prob = Packed(prob),
                           .constants = Packed(constants),
                           .mixtureStart = Packed(starts),
                           .mixtureCount = Packed(counts)};

  const auto levels = RandomValues<int>(kFeatureDim, 0, kLevels - 1);
  decoder::FeatureIndex index;
  // Each value is the position in prob where the kGaussiansPerDim entries of the drawn level
  // begin. Dimension 2 at level 5 gives (2 * 64 + 5) * kGaussiansPerDim, that is 133 groups in.
  for (int dim = 0; dim < kFeatureDim; ++dim)
    index[dim] = (dim * kLevels + levels[dim]) * kGaussiansPerDim;
  // One iteration scores all 500 states against the same index.
  for (auto _ : state) {
    for (int i = 0; i < kStates; ++i) benchmark::DoNotOptimize(kernel(tables, index, i));
  }
}
BENCHMARK_CAPTURE(TableScore, plain, plain::TableScore);
BENCHMARK_CAPTURE(TableScore, library, TableScore_asm);

}  // namespace
}  // namespace orla::bench
