/*
 * Pins down the exact results of the fast math and the raw string helpers, including where they
 * differ from the standard library. Roots, angles and logistic values are approximations with
 * their own rounding and units, so the expected numbers record what callers get and not the true
 * values. The tables behind them are compared with the math library entry by entry or at chosen
 * entries.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/hwr_math.h"
#include "core/hwr_string.h"

namespace HWR {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(SquareRoots, RoundUpJustBelowASquareOrFromTheTable) {
  // 13 tells the two apart: the table rounds 3.61 to 4, while the other root gives 4 only for 15,
  // just below 16. The largest value gives 65536 from one and 0 from the other.
  const struct {
    uint32_t value, newton, table;
  } cases[] = {{0, 0, 0},
               {2, 1, 1},
               {3, 2, 2},
               {8, 3, 3},
               {10, 3, 3},
               {13, 3, 4},
               {15, 4, 4},
               {14399, 120, 120},
               {14640, 121, 121},
               {20000, 141, 141},
               {0xFFFFFFFF, 65536, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(HWRMath::FastSqrt(c.value), c.newton) << c.value;
    EXPECT_EQ(HWRMath::FastSqrt2(c.value), c.table) << c.value;
  }
}

TEST(Tables, AgreeWithTheMathLibrary) {
  for (size_t i = 0; i < g_pucSquareRootValueLUT.size(); ++i) {
    ASSERT_EQ(g_pucSquareRootValueLUT[i], std::lround(std::sqrt(i))) << i;
  }
  for (size_t i = 0; i < g_logAddTable.size(); ++i) {
    // Entry i holds log(1 + exp(-d)) for a difference d of i / 102.4.
    ASSERT_FLOAT_EQ(g_logAddTable[i], std::log1p(std::exp(i / -102.4))) << i;
  }
  for (size_t i = 0; i < g_sigtable.size(); ++i) {
    ASSERT_NEAR(g_sigtable[i], 1 / (1 + std::exp(i / -100.0)), 5.1e-8) << i;
  }
  // Entry i is the tangent of 45 + i degrees times 256: entry 43 is tan 88, 28.64 * 256 = 7331.
  EXPECT_EQ(g_tanTable[0], 256);
  EXPECT_EQ(g_tanTable[43], 7331);
  EXPECT_EQ(g_tanTable[44], 14666);
  // Finds no neighbours that are equal or falling, so the table rises strictly.
  EXPECT_EQ(std::ranges::adjacent_find(g_atanTable, std::greater_equal()), g_atanTable.end());
}

TEST(Angles, AreWholeDegreesThatSkipOneAndEightyNine) {
  // Slopes of 1 in 1000 give 2 and 88 degrees, not 1 and 89, and the origin counts as 45.
  const struct {
    int x, y, degrees;
  } cases[] = {{0, 0, 45},    {0, 5, 90},   {5, 0, 0},    {1, 2, 63},   {2, 1, 27},
               {1, 1000, 88}, {1000, 1, 2}, {-1, 0, 180}, {0, -1, -90}, {-3, -3, -135}};
  for (const auto& c : cases) EXPECT_EQ(HWRMath::CalcTan2Value(c.x, c.y), c.degrees);
}

TEST(Angles, AreTenthsOnTheRightAndWholeDegreesOnTheLeft) {
  // The unit depends on x: 45 degrees is 450 at x 1, but 135 degrees is 135 at x -1, and x 0 gives
  // whole degrees as well.
  const struct {
    float y, x, angle;
  } cases[] = {
      {1, 1, 450},     {-1, 1, -450},   {1, -1, 135},  {-1, -1, -135}, {0, -1, 180},
      {0.5e-6F, 2, 0}, {0.001F, -1, 0}, {1e6, 1, 901}, {-4, 0, -90},   {kInfinity, kInfinity, 901}};
  for (const auto& c : cases) EXPECT_EQ(TMMath::GetAtan2(c.y, c.x), c.angle) << c.y << ' ' << c.x;
}

TEST(CurveSmoothness, DoesNotWrapAroundAtAHalfTurn) {
  const StrokePointList rightward = {{0, 5}, {20, 6}, {40, 5}};
  const StrokePointList leftward = {{40, 5}, {20, 6}, {0, 5}};
  EXPECT_EQ(HWRMath::CheckCurveSmooth1(rightward, 0, 2, 30), HWRMath::kSmooth);
  // The two steps point to about 177 and -177 degrees. They differ by 6, but plain subtraction
  // gives 354, far over the limit of 30.
  EXPECT_EQ(HWRMath::CheckCurveSmooth1(leftward, 0, 2, 30), HWRMath::kNotSmooth);
  // From index 1 to 2 there is just one step, so there is no change of direction to measure.
  EXPECT_EQ(HWRMath::CheckCurveSmooth1(leftward, 1, 2, 30), HWRMath::kTooShort);
}

TEST(Overlap, IsMeasuredInEitherOrder) {
  const struct {
    int a0, a1, b0, b1, overlap, span;
  } cases[] = {
      {0, 10, 5, 20, 5, 20}, {5, 20, 0, 10, 5, 20}, {0, 5, 5, 9, 0, 9}, {0, 9, 2, 4, 2, 9}};
  for (const auto& c : cases) {
    const auto result = HWRMath::CalcOvlpLen(c.a0, c.a1, c.b0, c.b1).value();
    EXPECT_EQ(result.overlap, c.overlap);
    EXPECT_EQ(result.span, c.span);
  }
  // A range that ends before it starts has no result, unlike ranges that merely touch, whose
  // overlap is 0.
  EXPECT_FALSE(HWRMath::CalcOvlpLen(3, 2, 0, 9));
}

TEST(Logistic, InterpolatesAndStaysInsideItsTable) {
  // 0.005 lies halfway between the entries 0.5 and 0.5025. Just below 10 the table still answers;
  // from 10 on the result is exactly 1. NaN gives 0.
  const std::pair<float, float> cases[] = {
      {0, 0.5}, {0.005, 0.50125}, {10, 1}, {-10, 0}, {std::nextafter(10.F, 0.F), 0.9999546},
      {kNan, 0}};
  for (const auto& [x, value] : cases) EXPECT_NEAR(HWRMath::Logistic(x), value, 1e-7) << x;
  EXPECT_NEAR(HWRMath::Tanh(-0.7F), std::tanh(-0.7), 1e-5);
}

TEST(LogAdd, IgnoresANegligibleTerm) {
  EXPECT_NEAR(TMMath::LogAdd(std::log(2), std::log(3)), std::log(5), 1e-12);
  // Both terms are so low that the result is the fixed floor of -1e10, not the larger term.
  EXPECT_EQ(TMMath::LogAdd(-6e9, -7e9), -1e10);
  EXPECT_NEAR(TMMath::LogAddFast(std::log(2.F), std::log(3.F)), std::log(5), 0.003);
  EXPECT_EQ(TMMath::LogAddFast(-30, -9), -9);
  // The difference of two equal infinities is NaN, which must not reach the result.
  EXPECT_EQ(TMMath::LogAddFast(-kInfinity, -kInfinity), -kInfinity);
}

TEST(SaturatingCast, IsDefinedForEveryValue) {
  EXPECT_EQ(SaturatingCast<int>(-2.9F), -2);
  EXPECT_EQ(SaturatingCast<int>(kNan), 0);
  // This is 2^31, one more than an int holds, where a plain cast would be undefined.
  EXPECT_EQ(SaturatingCast<int>(2147483648.F), std::numeric_limits<int>::max());
  EXPECT_EQ(SaturatingCast<int64_t>(-kInfinity), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(SaturatingCast<uint16_t>(-1), 0);
  EXPECT_EQ(SaturatingCast<uint16_t>(70000), 65535);
}

TEST(RawCopies, RunForwardAndPad) {
  char bytes[] = "ab....";
  // The ranges overlap on purpose: copying forward reads back the a and b just written and repeats
  // them, where memmove would give "abab..".
  HWRMem::MemCopy(bytes + 2, bytes, 4);
  EXPECT_STREQ(bytes, "ababab");

  std::u16string text = u"......";
  // Writes the a and pads with two zeros; the b then replaces the first zero, and the last three
  // dots stay untouched.
  HWRString::WideCharNCopy(text.data(), u"a", 3);
  HWRString::WideCharCat(text.data(), u"b");
  EXPECT_EQ(text, std::u16string(u"ab\0...", 6));
  // Units compare as unsigned, so 0x8000 ranks above z.
  EXPECT_EQ(HWRString::WideCharCompare(u"\x8000", u"zz"), 1);
  EXPECT_EQ(HWRString::WideCharCompare(u"ab", u"abc"), -1);
  // The explicit length keeps the part behind the zero in the view, which shows that comparison
  // stops at the zero.
  const std::u16string_view zeroC(u"a\0c", 3);
  const std::u16string_view zeroB(u"a\0b", 3);
  EXPECT_EQ(HWRString::WideCharCompare(zeroC, zeroB), 0);
  EXPECT_EQ(HWRString::WideCharCompare(zeroC, u"ab"), -1);
}

}  // namespace
}  // namespace HWR
