/*
 * Computes each kernel with simple loops, as the measure for the library's versions. The matrix
 * kernels go through Dot, which takes one row of a matrix stored row by row, and MatrixMatrix is
 * MatrixVector repeated for each frame. TableScore instead puts together two templates of the
 * library.
 */
#include "bench/plain_kernels.h"

namespace orla::bench::plain {
namespace {

// The length of values is also the row length: with 128 values, row 2 starts at entry 256. The
// caller chooses Sum wide enough for the total.
template <typename Sum, typename T>
Sum Dot(const auto& values, PackedArray<T> matrix, size_t row) {
  Sum sum = 0;
  for (size_t i = 0; i < values.size(); ++i) sum += values[i] * matrix[row * values.size() + i];
  return sum;
}

}  // namespace

void Project(const HWR::scr::RawFeatures& raw, std::span<int8_t> out,
             PackedArray<int16_t> transform, int shift) {
  for (size_t row = 0; row < out.size(); ++row) {
    const auto sum = Dot<int64_t>(raw, transform, row);
    // Adding half of 32768 away from zero makes the truncating division round to nearest: 49152
    // gives 2 and -49152 gives -2. The shift is then subtracted, and the result is clamped to
    // int8_t.
    out[row] = HWR::SaturatingCast<int8_t>((sum + (sum < 0 ? -16384 : 16384)) / 32768 - shift);
  }
}

uint32_t Distance(std::span<const int8_t> a, std::span<const int8_t> b) {
  uint32_t sum = 0;
  // The length is that of b, so a must be at least as long. A difference is at most 255 and its
  // square 65,025.
  for (size_t i = 0; i < b.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

void MatrixVector(std::span<const float> x, PackedArray<float> weights, std::span<float> y) {
  for (size_t row = 0; row < y.size(); ++row) y[row] += Dot<float>(x, weights, row);
}

void MatrixMatrix(std::span<const float> x, PackedArray<float> weights, std::span<float> y,
                  size_t k, size_t frames, size_t n) {
  for (size_t frame = 0; frame < frames; ++frame) {
    MatrixVector(x.subspan(frame * k, k), weights, y.subspan(frame * n, n));
  }
}

void IntegerMatrixVector(std::span<const int16_t> a, PackedArray<int16_t> b, std::span<int64_t> c) {
  for (size_t row = 0; row < c.size(); ++row) c[row] = Dot<int64_t>(a, b, row);
}

int32_t TableScore(const HWR::DBProbTable& tables, const HWR::decoder::FeatureIndex& index,
                   int state) {
  return HWR::decoder::BestComponent(tables, state, 24, [&](auto gaussians, int begin, int end) {
    return HWR::decoder::SumTableEntries(tables, index, gaussians, begin, end);
  });
}

}  // namespace orla::bench::plain
