/*
 * Checks the steps that find turning points, level a line, estimate its core zone, remove slant
 * and bring it to size. Most inputs are upright bars with known heights and feet, so the expected
 * zone can be worked out by hand. The steps change the line in place and also overwrite its zone,
 * so a test that compares two variants builds or copies a line for each. Several tests sit right
 * at a limit, with one input on either side of it.
 */
#include <gtest/gtest.h>

#include "eur/frontend/trajectory/baseline.h"
#include "eur/frontend/trajectory/direction_norm.h"
#include "eur/frontend/trajectory/extremes.h"
#include "eur/frontend/trajectory/line_builder.h"
#include "eur/frontend/trajectory/size_norm.h"
#include "eur/frontend/trajectory/slant_norm.h"
#include "support/last_error.h"

namespace HWR {
namespace {

using namespace orla::test;
using namespace PreprocHMM;
using eur::LineInk;

// Zero means that the last stroke ends level with the first; a positive value means that it ends
// lower. Needs a line with strokes that have points.
int FootDifference(const LineInk& line) {
  return line.strokes.back().points.back().y - line.strokes.front().points.back().y;
}

TEST(Extremes, AlternateAndEveryStrokeKeepsItsEnds) {
  using enum ReSample::KeyType;
  // With points 10 apart, the drop from row 10 to row 50 takes four steps. The first turn is
  // therefore at index 4, and the second lies four points before the end.
  const Trace wave = Polyline({{0, 10}, {0, 50}, {30, 10}, {30, 50}}, 10);
  const auto found = ExtremeKeyPntDetection(ZonedLine({Dot(0, 90), wave}));
  ASSERT_TRUE(found);
  ASSERT_EQ(found->pairs.size(), 2U);
  EXPECT_EQ(found->pairs[0].lower, (Point{0, 50}));
  EXPECT_EQ(found->pairs[1].upper, (Point{30, 10}));
  const int last = static_cast<int>(wave.size()) - 1;
  EXPECT_EQ(found->keys, (ReSample::KeyPoints{{0, 0, kStrokeStart},
                                              {1, 0, kStrokeStart},
                                              {1, 4, kInner},
                                              {1, last - 4, kInner},
                                              {1, last, ReSample::KeyType::kStrokeEnd}}));
}

TEST(DirectionNorm, RefusesFourHundredTurningPoints) {
  // The parentheses matter: std::vector(399, 40) is 399 bars of height 40, whereas braces would
  // make two bars, of heights 399 and 40.
  LineInk most = ZonedLine(Bars(std::vector(399, 40)));
  EXPECT_TRUE(DirectionNorm(most));
  EXPECT_FALSE(GetBaseLine(most));  // its limit is one lower
  LineInk tooMany = ZonedLine(Bars(std::vector(400, 40)));
  EXPECT_FALSE(DirectionNorm(tooMany));
  EXPECT_EQ(Recorded(), Error(1, "DirectionNormInside"));
}

TEST(DirectionNorm, LevelsALineOfSixDescents) {
  LineInk six = ZonedLine(Bars(std::vector(6, 40), 8));
  ASSERT_TRUE(DirectionNorm(six));
  EXPECT_EQ(FootDifference(six), 0);
  EXPECT_EQ(six.baseline.baseLine, 40);
  EXPECT_EQ(six.baseline.upperLine, 0);

  LineInk five = ZonedLine(Bars(std::vector(5, 40), 8));
  ASSERT_TRUE(DirectionNorm(five));
  EXPECT_EQ(FootDifference(five), 32);
  // With five descents the slope stays. The feet sink by 4 * 8 = 32, so the lowest is at 40 + 32 =
  // 72 below the top of the first bar.
  EXPECT_EQ(five.baseline.baseLine, 72);
}

TEST(DirectionNormByDownStroke, NeedsTwoMoreThanTheLeastCount) {
  // Five down strokes are enough for a least count of 3, as 3 + 2 = 5. A least count of 5 would
  // need seven, so the drop of 32 remains.
  for (const auto& [leastCount, footDifference] : {std::pair{3, 0}, {5, 32}}) {
    LineInk line = ZonedLine(Bars(std::vector(5, 40), 8));
    ASSERT_TRUE(PreprocHMMARA::DirectionNormByDownStroke(line, leastCount));
    EXPECT_EQ(FootDifference(line), footDifference);
  }
}

TEST(DirectionNormByDownStroke, KeepsTheRoughHeightWhenNoStrokeIsOfUsualHeight) {
  LineInk line = ZonedLine(Bars({21, 21, 200}));
  ASSERT_TRUE(PreprocHMMARA::DirectionNormByDownStroke(line, 3));
  // With the top of the ink at 0 the feet are at 200 and the tops at 179, 179 and 0. The mean top
  // is 358 / 3 = 119, rounded down, which gives 81. Averaging the heights 21, 21 and 200 would
  // give 80, so the order of rounding shows.
  EXPECT_EQ(line.baseline.CoreHeight(), 200 - (179 + 179) / 3);
}

// Five descents; the last ends 60 higher than the others, beside the third and far from the fourth.
std::vector<Trace> RaisedBesideAnEarlierDescent() {
  return {Line(400, 260, 400, 300), Line(600, 260, 600, 300), Line(0, 260, 0, 300),
          Line(200, 260, 200, 300), Line(20, 190, 20, 240)};
}

TEST(RaisedDescents, TurningPointsWeighEveryOneTakenAndDownStrokesTheLast) {
  LineInk byTurningPoints = ZonedLine(RaisedBesideAnEarlierDescent());
  const auto found = ExtremeKeyPntDetection(byTurningPoints);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->pairs.size(), 5U);
  // Its height of 50 would raise the mean from 40 to 42, as it does for the down strokes.
  ASSERT_TRUE(DirectionNorm(byTurningPoints));
  // The ink spans rows 190 to 300, so the feet of the first four descents are at 110 once its top
  // is at 0. The raised foot, at 50, must not pull the base line up.
  EXPECT_EQ(byTurningPoints.baseline.baseLine, 110);
  EXPECT_EQ(byTurningPoints.baseline.CoreHeight(), 40);

  LineInk byDownStrokes = ZonedLine(RaisedBesideAnEarlierDescent());
  ASSERT_TRUE(PreprocHMMARA::DirectionNormByDownStroke(byDownStrokes, 5));
  EXPECT_EQ(byDownStrokes.baseline.baseLine, 110);
  // All five heights count here: (4 * 40 + 50) / 5 = 42.
  EXPECT_EQ(byDownStrokes.baseline.CoreHeight(), 42);
}

TEST(LineFit, IsExactOverTheWholeCoordinateRange) {
  // The points lie on y = x / 2 + 100. The squares of x alone add up to more than 32 bits can
  // hold, so sums of that width would spoil the slope.
  const auto fit = leastSqrLineFit(Trace{{0, 100}, {32768, 16484}, {65534, 32867}});
  ASSERT_TRUE(fit);
  EXPECT_NEAR(static_cast<double>(fit->numerator) / static_cast<double>(fit->denominator), .5,
              1e-4);
  EXPECT_NEAR(static_cast<double>(fit->intercept), 100, 1);
  // All points share one x, so no slope exists and no fit may be returned.
  EXPECT_FALSE(leastSqrLineFit(Trace{{5, 0}, {5, 9}}));
}

TEST(GetBaseLine, FindsTheDenseRowsOrFallsBackOnThirds) {
  // Ten short bars on rows 60 to 100, and one that also rises to row 0.
  std::vector<Trace> bars = Bars({100, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40});
  // Bars puts the feet on row 300; moving them up by 200 puts them on row 100.
  LineInk dense = ZonedLine(Moved(bars, 0, -200), 60, 100);
  // Copied before the first call, which overwrites the zone.
  LineInk denseArabic = dense;
  ASSERT_TRUE(GetBaseLine(dense));
  EXPECT_EQ(dense.baseline.baseLine, 100);
  EXPECT_EQ(dense.baseline.upperLine, 100 - 64);
  ASSERT_TRUE(PreprocHMMARA::GetBaseLine(denseArabic));
  EXPECT_EQ(denseArabic.baseline.upperLine, 60);

  LineInk sparse = ZonedLine({Line(0, 0, 0, 89)}, 0, 89);
  ASSERT_TRUE(GetBaseLine(sparse));
  // The bar covers 90 rows, 0 to 89. The fallback starts the core a third of the way down, at 30,
  // and ends it on the last row.
  EXPECT_EQ(sparse.baseline.upperLine, 30);
  EXPECT_EQ(sparse.baseline.baseLine, 89);
}

TEST(SlantNorm, ShearsALineOfManySlantedStrokes) {
  // Each stroke drops 40 at slope -2, and as far again at slope -1.
  const auto lineOf = [](int strokes) {
    Trace stroke;
    for (uint16_t i = 0; i <= 40; ++i) {
      // Up to i = 20 the stroke goes 20 to the left while dropping 40; from there to i = 40 it
      // goes 40 to the left over another 40. Both halves meet at (40, 40).
      stroke.push_back({static_cast<uint16_t>(i <= 20 ? 60 - i : 80 - 2 * i), uint16_t(2 * i)});
    }
    std::vector<Trace> traces;
    for (int i = 0; i < strokes; ++i) traces.push_back(Moved(stroke, 50 * i, 0));
    return ZonedLine(traces);
  };
  // Uncorrected, corrected by 40 / 2.4, and fully corrected.
  for (const auto& [strokes, lean] : {std::pair{7, 20}, {8, 3}, {24, 0}}) {
    LineInk line = lineOf(strokes);
    ASSERT_EQ(SlantNorm_New(line, 80), SlantResult::kDone);
    // Point 20 is where the steeper half ends, so the lean is 20 when nothing is done. Eight
    // strokes take off 40 / 2.4, about 17, and leave 3.
    EXPECT_EQ(line.strokes[0].points[0].x - line.strokes[0].points[20].x, lean) << strokes;
  }
  LineInk line = lineOf(8);
  // The same eight strokes are handled with a reference of 80 and turned down with 81, so the
  // limit lies between the two.
  EXPECT_EQ(SlantNorm_New(line, 81), SlantResult::kAboveReference);
}

TEST(ResizeHeightByBaseLine, ScalesTheCoreToAHundredWithoutWrapping) {
  LineInk line = ZonedLine({{{0, 0}, {30, 60}}}, 11, 60);
  EXPECT_EQ(ReSample::ResizeHeightByBaseLine(line, 100), 0.5F);
  EXPECT_EQ(line.strokes[0].points, (Trace{{100, 100}, {160, 220}}));
  EXPECT_EQ(line.baseline.upperLine, 122);

  LineInk flat = ZonedLine({{{0, 0}, {30, 4}}}, 1, 4);
  EXPECT_EQ(ReSample::ResizeHeightByBaseLine(flat, 100), 1.0F);
  LineInk tooWide = ZonedLine({{{0, 0}, {3000, 5}}}, 2, 5);
  // Four core rows brought to 100 mean a factor of 25, which would take x = 3000 to 75000, beyond
  // a 16-bit coordinate.
  EXPECT_FALSE(ReSample::ResizeHeightByBaseLine(tooWide, 100));
}

TEST(Resize, ScalesByTheCoreUnlessItIsThinOrTheLineIsOneBar) {
  const struct {
    Point end;
    int core, divisor;
    Point scaled;
  } cases[] = {
      {{40, 120}, 64, 64, {20, 60}},
      {{40, 120}, 20, 32, {40, 120}},
      {{40, 60}, 16, 16, {80, 120}},
      {{319, 20}, 16, 0, {31, 2}},
  };
  for (const auto& c : cases) {
    // With the upper line at 1, the core has exactly c.core rows. Points are scaled by 32 over the
    // divisor, so 64 halves them, 16 doubles them and 32 leaves them as they are.
    LineInk line = ZonedLine({{{0, 0}, c.end}}, 1, c.core);
    EXPECT_EQ(Resize(line), c.divisor);
    EXPECT_EQ(line.strokes[0].points.back(), c.scaled);
  }
}

TEST(DealSmallTrace, GivesAnythingButADotSomeExtent) {
  for (const auto& [end, inflated] : {std::pair<Point, Point>{{0, 10}, {2, 10}},
                                      {{10, 0}, {20, 4}},
                                      {{1, 0}, {2, 0}},
                                      {{1, 1}, {2, 2}}}) {
    LineInk line = ZonedLine({{{0, 0}, end}});
    ASSERT_TRUE(DealSmallTrace(line));
    EXPECT_EQ(line.strokes[0].points.back(), inflated);
    // The box is checked separately because the last point does not show both extents: the stroke
    // to (1, 0) ends at (2, 0), but its bottom must still be at least 2.
    EXPECT_GE(std::min(line.baseline.right, line.baseline.bottom), 2);
  }
  LineInk dot = ZonedLine({Dot(0, 0)});
  EXPECT_FALSE(DealSmallTrace(dot));
  EXPECT_EQ(Recorded(), Error(1, "DealSmallTraceInside"));
}

}  // namespace
}  // namespace HWR
