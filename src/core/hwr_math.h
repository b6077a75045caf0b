// Table-based square roots, angles and logistic functions. Stored models were trained on exactly
// these values, rounding oddities included, so none may be replaced by its <cmath> namesake.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "core/ink.h"
#include "core/numeric.h"

namespace HWR {

inline constexpr uint16_t g_usSquareRootValueNum = 14400;
extern const std::array<uint8_t, g_usSquareRootValueNum> g_pucSquareRootValueLUT;
extern const std::array<uint32_t, 45> g_tanTable;    // 256 tan(45 + i degrees)
extern const std::array<double, 1001> g_sigtable;    // logistic(i / 100)
extern const std::array<float, 2049> g_logAddTable;  // ln(1 + e^(-i / 102.4))
extern const std::array<float, 901> g_atanTable;     // tan(i / 10 degrees)

class HWRMath {
 public:
  enum Smoothness { kNotSmooth = -10, kSmooth = 100, kTooShort = 200 };

  struct Overlap {
    int overlap;  // the length that two intervals share
    int span;     // the length from the first start to the last end
  };

  // The floor of the root, or one more where Newton's iteration settles there (as for n² - 1).
  static constexpr uint32_t FastSqrt(uint32_t value) {
    int shift = value > 3 ? (static_cast<int>(std::bit_width(value)) - 1) / 2 : 0;
    if (value >= (shift == 0 ? 2U : 9U << (2 * shift - 2))) ++shift;

    uint32_t previous = 1U << shift;
    uint32_t current = (previous + (value >> shift)) >> 1;
    while (current < previous || current > previous + 1) {
      previous = current;
      current = (DivOrZero(value, current) + current) >> 1;
    }
    return current;
  }

  // Rounded to nearest for small values, as FastSqrt for the others.
  static uint16_t FastSqrt2(uint32_t value) {
    if (value < g_usSquareRootValueNum) return g_pucSquareRootValueLUT[value];
    return static_cast<uint16_t>(FastSqrt(value));
  }

  // The angle of (x, y) in whole degrees, 0 to 90; 1 and 89 never occur, and (0, 0) gives 45.
  static int CalcTangentValue(uint32_t x, uint32_t y) {
    if (x == y) return 45;
    if (x == 0) return 90;
    if (y == 0) return 0;
    const uint32_t ratio = (std::max(x, y) << 8) / std::min(x, y);
    const auto inner = std::span(g_tanTable).subspan<1, 43>();
    const int offDiagonal =
        static_cast<int>(std::ranges::lower_bound(inner, ratio) - inner.begin());
    return x < y ? 45 + offDiagonal : 45 - offDiagonal;
  }

  // The direction of a move in whole degrees, -180 to 180, positive down the page.
  static int CalcTan2Value(int x, int y) {
    const int angle = CalcTangentValue(Magnitude(x), Magnitude(y));
    if (x >= 0) return y < 0 ? -angle : angle;
    return y < 0 ? angle - 180 : 180 - angle;
  }

  // Whether the path from pair `start` to pair `end` never turns by more than `limit` degrees at
  // once. Directions do not wrap around at 180. The walk stops at the last pair.
  static Smoothness CheckCurveSmooth1(InkView points, int start, int end, uint16_t limit);

  // Of [a0, a1] and [b0, b1], on the low 16 bits. Nothing when an interval is reversed.
  static std::optional<Overlap> CalcOvlpLen(int a0, int a1, int b0, int b1);

  static float Logistic(float x) {
    double value = 1;
    if (std::abs(x) < 10) {  // false for NaN
      const float scaled = std::abs(x) * 100;
      const int row = std::min(static_cast<int>(scaled), 999);
      value = g_sigtable[row] + (g_sigtable[row + 1] - g_sigtable[row]) * (double{scaled} - row);
    }
    return static_cast<float>(x > 0 ? value : 1 - value);
  }

  static std::span<float> sigmoid_lookup(std::span<float> values) {
    for (float& value : values) value = Logistic(value);
    return values;
  }

  static float Tanh(float x) { return Logistic(2 * x) * 2 - 1; }

 private:
  static constexpr uint32_t Magnitude(int value) {
    return value < 0 ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  }
};

class TMMath {
 public:
  // ln(e^a + e^b)
  static double LogAdd(double a, double b);

  static float LogAddFast(float a, float b) {
    const float high = a >= b ? a : b;
    const float difference = (a >= b ? b : a) - high;
    if (!(difference >= -20)) return high;  // NaN too
    const auto scaled = static_cast<float>(difference * -102.4);
    return high + g_logAddTable[static_cast<size_t>(scaled + 0.5)];  // NOLINT(*-roundings)
  }

  // The angle of a vector that lies on an axis, in whole degrees; nothing for any other.
  static std::optional<float> GetAtan2ForSmallDelta(float y, float x);

  // Tenths of a degree for x > 0, but whole degrees for x < 0 and on the axes.
  static float GetAtan2(float y, float x);
};

}  // namespace HWR
