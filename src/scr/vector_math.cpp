/*
 * Projects raw features onto int8 vectors, measures squared distances between such vectors and
 * sorts matches by distance. Projection adds up products in 32 bits within a block and in 64
 * across blocks, then rounds, shifts and saturates. One distance runs through the whole vector;
 * the other looks squares up in a table and may stop early.
 */
#include "scr/vector_math.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/numeric.h"
#include "core/wide_vectors.h"

// The hot loops have 16-bit operands and fill whole vectors, the form that compilers vectorise.

namespace HWR {
namespace {

using WideFeatures = std::array<int16_t, scr::kRawFeatureDim>;

// Few enough products of a byte and a coefficient that their sum fits 32 bits.
constexpr size_t kDotBlock = 112;
// Dot steps by whole blocks, so a remainder would read past the row. At 256 products the sum is at
// most 256 * 128 * 32768 = 2^30.
static_assert(scr::kRawFeatureDim % kDotBlock == 0 && kDotBlock <= 256);

int32_t DotBlock(const int16_t* features, const std::byte* coefficients) {
  int32_t sum = 0;
  for (size_t i = 0; i < kDotBlock; ++i) {
    int16_t coefficient;
    // Copied bytewise, so the coefficients need no alignment.
    std::memcpy(&coefficient, coefficients + i * sizeof coefficient, sizeof coefficient);
    sum += features[i] * coefficient;
  }
  return sum;
}

int64_t Dot(const WideFeatures& features, PackedArray<int16_t> row) {
  int64_t sum = 0;
  for (size_t i = 0; i < features.size(); i += kDotBlock) {
    sum += DotBlock(&features[i], row.subspan(i, kDotBlock).bytes().data());
  }
  return sum;
}

uint32_t SumOfSquares(const int8_t* a, const int8_t* b, size_t count) {
  int32_t sum = 0;
  for (size_t i = 0; i < count; ++i) {
    const auto difference = static_cast<int16_t>(a[i] - b[i]);
    sum += difference * difference;
  }
  return static_cast<uint32_t>(sum);
}

constexpr auto g_pulSquareValuesLUT = [] {
  std::array<uint64_t, 512> squares{};
  for (int i = 0; i < 512; ++i) squares[i] = Square(i - 256);
  return squares;
}();

// Sorts the entries that lie `gap` apart, keeping ties in order.
void InsertionSort(std::span<scr::Match> matches, size_t gap) {
  for (size_t i = gap; i < matches.size(); ++i) {
    for (size_t j = i; j >= gap && matches[j - gap].distance > matches[j].distance; j -= gap) {
      std::swap(matches[j - gap], matches[j]);
    }
  }
}

}  // namespace

uint32_t scr::VectorDistance(std::span<const int8_t> a, std::span<const int8_t> b) {
  return WithWidestVectors([a = a.data(), b = b.data(), size = b.size()] {
    // 80 elements split into 64 and 16, so the first loop's count is a multiple of 32.
    const size_t whole = size / 32 * 32;
    return SumOfSquares(a, b, whole) + SumOfSquares(a + whole, b + whole, size - whole);
  });
}

namespace SCRRecogCommon {

void TransformFeatureVector(const scr::RawFeatures& raw, std::span<int8_t> out,
                            PackedArray<int16_t> transform, int shift) {
  constexpr int kUnit = 32768;
  WideFeatures features;
  std::ranges::copy(raw, features.begin());
  for (size_t row = 0; row < out.size(); ++row) {
    const auto coefficients = transform.subspan(row * raw.size(), raw.size());
    const int64_t sum = WithWidestVectors([&] { return Dot(features, coefficients); });
    // Division truncates towards zero, so half a unit is added away from it: 16384 gives 1, -16384
    // gives -1, and 16383 gives 0.
    const int64_t rounded = (sum + (sum < 0 ? -kUnit : kUnit) / 2) / kUnit;
    out[row] = SaturatingCast<int8_t>(rounded - shift);
  }
}

uint64_t EuclideanDistance2_CC(std::span<const int8_t> a, std::span<const int8_t> b,
                               uint64_t bound) {
  // The bound is checked after every 8 elements at first, and after every 4 once it is likelier to
  // be passed.
  const int length = static_cast<int>(a.size());
  // For 80 elements this is 32: checks fall at 8, 16, 24 and 32, then at 36, 40 and so on to 80.
  // Below 8 elements there are none.
  const int sparselyChecked = (length / 8 - 1) / 2 * 8;
  const int checked = bound == 0 ? 0 : length / 8 * 8;

  uint64_t sum = 0;
  for (int done = 1; done <= length; ++done) {
    sum += g_pulSquareValuesLUT[a[done - 1] - b[done - 1] + 256];
    if (done <= checked && done % (done <= sparselyChecked ? 8 : 4) == 0 && sum > bound) break;
  }
  return sum;
}

void ResortCandidateSet(std::span<scr::Match> matches) {
  // 20 entries take gaps of 10, 5, 2 and 1. A wide gap can carry an entry past its equal, which
  // gap 1 alone never does.
  for (size_t gap = matches.size() > 8 ? matches.size() / 2 : 1; gap > 0; gap /= 2) {
    InsertionSort(matches, gap);
  }
}

}  // namespace SCRRecogCommon
}  // namespace HWR
