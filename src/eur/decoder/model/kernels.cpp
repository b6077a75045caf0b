/*
 * Does the matrix products of the networks and the table sums of the Gaussian scorer, with Arm
 * vector instructions where the build has them and portable code elsewhere. Both branches define
 * the same helpers, which the shared functions below them use by name. The float helpers add lanes
 * in the same order in both. Dot_asm() adds to its output, while the integer product replaces it.
 */
#include "eur/decoder/model/kernels.h"

#include <array>
#include <cstring>

#include "core/wide_vectors.h"

#if defined(__aarch64__) && defined(__ARM_NEON)
#define ORLA_ADVANCED_SIMD
#include <arm_neon.h>
#endif

namespace HWR {

namespace {

constexpr size_t kLanes = 4;

// As many elements as fill a Block, from index `first` on.
template <typename Block, typename Element>
Block LoadBlock(PackedArray<Element> array, size_t first) {
  Block block;
  // Copies bytes, so the stored array needs no alignment; a whole block must remain from `first`
  // on.
  std::memcpy(&block, array.bytes().subspan(first * sizeof(Element), sizeof block).data(),
              sizeof block);
  return block;
}

template <typename T>
PackedArray<T> Packed(std::span<const T> values) {
  return PackedArray<T>(std::as_bytes(values));
}

#ifdef ORLA_ADVANCED_SIMD

using Lanes = float32x4_t;

// Not fused: the portable code rounds the product.
Lanes MultiplyAdd(Lanes sum, Lanes a, Lanes b) { return vaddq_f32(sum, vmulq_f32(a, b)); }
// Adds (0 + 1) + (2 + 3), as the portable version does; another order could round differently.
float Total(Lanes sum) { return vpadds_f32(vpadd_f32(vget_low_f32(sum), vget_high_f32(sum))); }

int64_t IntegerDot(PackedArray<int16_t> a, PackedArray<int16_t> b) {
  int64x2_t sums = vdupq_n_s64(0);
  size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    const auto x = LoadBlock<int16x8_t>(a, i);
    const auto y = LoadBlock<int16x8_t>(b, i);
    // Pairs are widened before they are added: two products of -32,768 by itself make 2^31, one
    // more than a signed 32-bit lane holds.
    sums = vpadalq_s32(sums, vmull_s16(vget_low_s16(x), vget_low_s16(y)));
    sums = vpadalq_s32(sums, vmull_high_s16(x, y));
  }
  int64_t sum = vaddvq_s64(sums);
  for (; i < a.size(); ++i) sum += int64_t{a[i]} * b[i];
  return sum;
}

// The number of dimensions is a multiple of 8.
int32_t SumEntries(const DBProbTable& tables, const decoder::FeatureIndex& index,
                   PackedArray<uint8_t> gaussians, int begin, int end) {
  const auto sumAt = [&](uint32x4_t at) {
    return tables.prob[vgetq_lane_u32(at, 0)] + tables.prob[vgetq_lane_u32(at, 1)] +
           tables.prob[vgetq_lane_u32(at, 2)] + tables.prob[vgetq_lane_u32(at, 3)];
  };
  int32_t sum = 0;
  for (int dim = begin; dim < end; dim += 8) {
    // Each round takes eight dimensions, even if `end` falls inside them. A position is the
    // level's row start from `index` plus the component's Gaussian in that dimension.
    const uint16x8_t columns = vmovl_u8(LoadBlock<uint8x8_t>(gaussians, dim));
    sum += sumAt(vaddw_u16(vld1q_u32(&index[dim]), vget_low_u16(columns)));
    sum += sumAt(vaddw_high_u16(vld1q_u32(&index[dim + 4]), columns));
  }
  return sum;
}

#else

using Lanes = std::array<float, kLanes>;

Lanes MultiplyAdd(Lanes sum, const Lanes& a, const Lanes& b) {
  for (size_t lane = 0; lane < kLanes; ++lane) sum[lane] += a[lane] * b[lane];
  return sum;
}
float Total(const Lanes& sum) { return (sum[0] + sum[1]) + (sum[2] + sum[3]); }

// Vectors add products in 32 bits. Those of a byte and a word fit there, up to this many, so `a` is
// multiplied a byte at a time.
constexpr size_t kLongestRun = 256;

int64_t DotOfRun(PackedArray<int16_t> a, PackedArray<int16_t> b, size_t count) {
  int32_t high = 0;
  int32_t low = 0;
  for (size_t i = 0; i < count; ++i) {
    // The shift rounds down, so the low byte is always 0 to 255: -300 splits into -2 x 256 + 212.
    // Times 7 the parts are -14 and 1,484, and -14 x 256 + 1,484 is -2,100.
    high += static_cast<int16_t>(a[i] >> 8) * b[i];
    low += static_cast<int16_t>(a[i] & 0xFF) * b[i];
  }
  return int64_t{high} * 256 + low;
}

int64_t IntegerDot(PackedArray<int16_t> a, PackedArray<int16_t> b) {
  int64_t sum = 0;
  size_t i = 0;
  while (a.size() - i >= 16) {
    // Longer runs could overflow: 256 low-byte products reach 2,139,095,040, just under 2^31. A
    // size of 300 gives runs of 256 and 32 and leaves 12 for the last loop.
    const size_t count = std::min(a.size() - i, kLongestRun) / 16 * 16;  // whole vectors
    sum += DotOfRun(a.subspan(i, count), b.subspan(i, count), count);
    i += count;
  }
  for (; i < a.size(); ++i) sum += int64_t{a[i]} * b[i];
  return sum;
}

constexpr auto SumEntries = decoder::SumTableEntries;

#endif

// Several rows at once share the loads of x, and their additions overlap.
template <size_t... Row>
void AddRowProducts(PackedArray<float> x, PackedArray<float> rows, std::span<float> y,
                    std::index_sequence<Row...> /*rows*/) {
  const size_t width = x.size();
  Lanes sums[sizeof...(Row)] = {};
  size_t i = 0;
  // Width 10 takes two blocks of four; elements 8 and 9 are added one at a time after the lanes
  // are totalled.
  for (; i + kLanes <= width; i += kLanes) {
    const auto values = LoadBlock<Lanes>(x, i);
    ((sums[Row] = MultiplyAdd(sums[Row], values, LoadBlock<Lanes>(rows, Row * width + i))), ...);
  }
  float totals[] = {Total(sums[Row])...};
  for (; i < width; ++i) ((totals[Row] += x[i] * rows[Row * width + i]), ...);
  ((y[Row] += totals[Row]), ...);
}

}  // namespace

void Dot_asm(std::span<const float> x, PackedArray<float> weights, std::span<float> y) {
  const auto addRows = [&](size_t first, auto rows) {
    AddRowProducts(Packed(x), weights.subspan(first * x.size(), rows.size() * x.size()),
                   y.subspan(first), rows);
  };
  size_t row = 0;
  // Ten outputs go as two groups of four rows and then two single ones.
  for (; row + 4 <= y.size(); row += 4) addRows(row, std::make_index_sequence<4>());
  for (; row < y.size(); ++row) addRows(row, std::make_index_sequence<1>());
}

void MatMul_asm(std::span<const float> x, PackedArray<float> weights, std::span<float> y, size_t k,
                size_t frames, size_t n) {
  // One weight matrix serves all frames; each has k inputs and n outputs, and its products are
  // added to `y`.
  for (size_t frame = 0; frame < frames; ++frame) {
    Dot_asm(x.subspan(frame * k, k), weights, y.subspan(frame * n, n));
  }
}

void arraymultiply_tiled_int_asm(std::span<const int16_t> a, PackedArray<int16_t> b,
                                 std::span<int64_t> c) {
  // On a mismatch `c` stays unwritten and nothing is reported, so the caller must have matched the
  // sizes.
  if (b.size() != a.size() * c.size()) return;
  for (size_t row = 0; row < c.size(); ++row) {
    const auto weights = b.subspan(row * a.size(), a.size());
    c[row] = WithWidestVectors([&] { return IntegerDot(Packed(a), weights); });
  }
}

int32_t TableScore_asm(const DBProbTable& tables, const decoder::FeatureIndex& index, int state) {
  // A split at 24 suits SumEntries(): of 40 dimensions it leaves 24 and 16, both multiples of 8.
  return decoder::BestComponent(tables, state, 24, [&](auto gaussians, int begin, int end) {
    return SumEntries(tables, index, gaussians, begin, end);
  });
}

}  // namespace HWR
