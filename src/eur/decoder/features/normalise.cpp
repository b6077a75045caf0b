#include "eur/decoder/features/normalise.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "core/numeric.h"

namespace HWR::HMMFeature {
namespace {

constexpr int kPrecision = 30;  // bits; every scaled sum stays below 2^30

// Of two numbers with 15 fraction bits.
constexpr int32_t Product(int32_t a, int32_t b) { return (a * b + 16384) >> 15; }

// The largest even shift that keeps the value within the precision.
int Headroom(int64_t value) {
  return (kPrecision - static_cast<int>(std::bit_width(static_cast<uint64_t>(value)))) & ~1;
}

struct Sums {
  int64_t values = 0;
  int64_t squares = 0;
};

// Halves the values until their squares sum within the precision. Each round after the first halves
// the value at which it overflowed twice.
Sums ShrinkToFit(std::span<int32_t> values) {
  for (int shift = 0;; shift = 1) {
    Sums sums;
    size_t i = 0;
    for (; i < values.size(); ++i) {
      values[i] >>= shift;
      sums.values += values[i];
      sums.squares += Square(values[i]);
      if (sums.squares >= 1 << kPrecision) break;
    }
    if (i == values.size()) return sums;
    for (int32_t& value : values.subspan(i)) value >>= shift;
  }
}

int32_t DeviationOf(int64_t variance) {
  const int shift = Headroom(variance);
  return std::max(FixedSqrt(static_cast<uint32_t>(variance << shift)) >> (shift / 2), 1);
}

}  // namespace

int32_t FixedSqrt(uint32_t value) {
  int shifts = 0;
  for (; shifts < 31 && (value & (1U << 30)) == 0; ++shifts) value <<= 1;
  const auto mantissa = static_cast<int32_t>(value >> 16) & 0x7FFF;

  int32_t root = 3401;
  int32_t power = mantissa;
  for (const int32_t coefficient : {23837, -22035, 18134, -8790, 1837}) {
    root += Product(coefficient, power);
    power = Product(power, mantissa);
  }
  if (shifts == 15) return root >> 6;

  constexpr int32_t kRootOfHalf = 23170;
  int32_t factor = kRootOfHalf;
  for (int i = std::abs(shifts - 14); i > 0; --i) factor = Product(factor, kRootOfHalf);
  if (shifts > 15) return ((root * factor) >> 16) + 4;
  return (root * ((8388608 / factor) >> 1) + 4096) >> 13;
}

void VarNormaliztion_part(std::span<int32_t> values) {
  if (values.empty()) return;
  const int64_t count = std::ssize(values);
  const Sums sums = ShrinkToFit(values);
  const int shift = Headroom(sums.squares);
  const int64_t mean = (sums.values << shift) / count;
  const int32_t deviation =
      count == 1 ? 1 : DeviationOf(((sums.squares << shift) - mean * sums.values) / (count - 1));
  for (int32_t& value : values) {
    const int64_t centred = (value << (shift / 2)) - (mean >> (shift / 2));
    value = static_cast<int32_t>(centred * kUnitDeviation / deviation);
  }
}

}  // namespace HWR::HMMFeature
