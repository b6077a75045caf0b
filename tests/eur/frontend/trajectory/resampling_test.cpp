/*
 * Exercises the trajectory stage on small hand-made lines, from key points through curve fitting
 * and smoothing to thinning and gap filling. Key points name a stroke and a point by index, so
 * they are detected on a line first and then handed on with it. Smoothing, thinning and the
 * removal of duplicates rewrite the line in place, which is why tests copy the line or note its
 * key coordinates before the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "eur/frontend/trajectory/bezier.h"
#include "eur/frontend/trajectory/geometry.h"
#include "eur/frontend/trajectory/line_builder.h"
#include "eur/frontend/trajectory/smoothing.h"
#include "eur/frontend/trajectory/thinning.h"
#include "support/last_error.h"

namespace HWR {
namespace {

using namespace orla::test;
using namespace frontend;
using namespace ReSample;

std::vector<int> PointsOf(const KeyPoints& keys) {
  std::vector<int> points;
  for (const KeyPnt& key : keys) points.push_back(key.pointIndex);
  return points;
}

TEST(KeyPoints, MarkAFlatBottomFirstAndAFlatTopLast) {
  const auto line =
      ZonedLine({{{0, 0}, {1, 9}, {2, 9}, {3, 5}, {4, 1}, {5, 1}, {6, 7}}, Dot(9, 9)});
  // Larger y is lower on the page. The bottom at y 9 spans points 1 and 2 and is marked at 1, the
  // top at y 1 spans points 4 and 5 and is marked at 5. The closing 0 is the only point of the
  // dot, since indices start again in each stroke.
  EXPECT_EQ(PointsOf(KeyPntDetection_YExtreme(line)), (std::vector{0, 1, 5, 6, 0}));
}

TEST(KeyPoints, AreAddedAtAnAcuteCorner) {
  Trace wedge;  // like ">", with its tip at point 6
  // y grows steadily from 0 to 60, so the vertical extremes are just the two ends. x turns back at
  // point 6, which only the angle test can find.
  for (int i = 0; i <= 12; ++i) wedge.push_back(ClampedPoint(60 - 10 * std::abs(i - 6), 5 * i));
  const LineInk line = ZonedLine({wedge});
  for (const auto addCorners : {InsertKeyPointByAngle, InsertKeyPointByAngle_farsi}) {
    KeyPoints keys = KeyPntDetection_YExtreme(line);
    addCorners(line, keys);
    EXPECT_EQ(PointsOf(keys), (std::vector{0, 6, 12}));
  }
}

TEST(Bezier, AFitRecoversTheCurveThatWasSampled) {
  const BesierPiece curve = {{{100, 100}, {150, 300}, {300, 320}, {400, 120}}};
  Trace samples;
  std::vector<float> parameters;
  for (int i = 0; i <= 16; ++i) parameters.push_back(static_cast<float>(i) / 16);
  // The first half of a split ends on the curve at t, so its last control point is the sample.
  for (const float t : parameters) samples.push_back(BesierSplit(curve, t)[0][3]);
  const BesierPiece fit = BesierFit(samples, parameters);
  for (size_t i = 0; i < 4; ++i) EXPECT_LE(ChessboardDistance(fit[i], curve[i]), 3);
  // The middle weighs the control points 1, 3, 3, 1 over 8: x is 1850 / 8 = 231.25, y is 2080 / 8
  // = 260.
  EXPECT_EQ(BesierPoint(curve, 0.5F), (Point{231, 260}));
  // The squares add up to 2.5 billion, more than a signed 32-bit integer holds.
  EXPECT_EQ(RoundedDistance({0, 0}, {30000, 40000}), 50000);
}

TEST(Smoothing, FollowsTheInkAndMovesTheKeysAlong) {
  LineInk line = ZonedLine({Circle(300, 300, 100, 9), Dot(7, 7), {{0, 0}, {10, 0}}});
  // Removing duplicates shifts point indices, so it has to come before the keys are detected.
  ASSERT_TRUE(DelDupliPoints(line));
  KeyPoints keys = KeyPntDetection_YExtreme(line);
  const auto pointAt = [&](KeyPnt k) { return line.strokes[k.strokeIndex].points[k.pointIndex]; };
  Trace before;
  for (const KeyPnt key : keys) before.push_back(pointAt(key));

  ASSERT_EQ(BesierInterAndResampleSmooth(line, keys, {}), kOk);
  // The indices in the keys have been rewritten, yet each still leads to the coordinates it had
  // before.
  for (size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(pointAt(keys[k]), before[k]);
  EXPECT_NEAR(line.strokes[0].PointCount(), 628 / 5.0, 15);  // chords are shorter than arcs
  for (const Point p : line.strokes[0].points)
    EXPECT_NEAR(std::hypot(p.x - 300, p.y - 300), 100, 5);
  EXPECT_EQ(line.strokes[1].points, Dot(7, 7));
  EXPECT_EQ(line.strokes[2].points, (Trace{{0, 0}, {5, 0}, {10, 0}}));
}

TEST(Smoothing, RefusesWhatIsTooLong) {
  const Trace across = {{0, 0}, {60000, 0}};
  // The first line is a single step of about 84853 units. In the second, six strokes add up to
  // 360000 units, some 72000 points at a spacing of 5.
  for (const auto& [traces, code] :
       {std::pair{std::vector<Trace>{{{0, 0}, {60000, 60000}}}, kErrGeneral},
        {std::vector(6, across), kErrResample}}) {
    LineInk line = ZonedLine(traces);
    KeyPoints keys = KeyPntDetection_YExtreme(line);
    EXPECT_EQ(BesierInterAndResampleSmooth(line, keys, {}), code);
    EXPECT_EQ(Recorded(), Error(code, "ReSample::BesierInterAndResampleSmooth"));
  }
}

TEST(Thinning, SplitsLongStepsAndMergesShortOnes) {
  // Steps of 2 are too short to keep. One variant ends with points 0, 3 and 4, the other with 0, 1
  // and 4. With keys on points 2 to 4 neither removes anything.
  const Trace creeping = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}};
  const struct {
    Trace in;
    KeyPoints keys;
    Trace replacing, dropping;
  } cases[] = {
      {{{0, 0}, {25, 0}},
       {},
       {{0, 0}, {8, 0}, {16, 0}, {25, 0}},
       {{0, 0}, {8, 0}, {16, 0}, {25, 0}}},
      {{{0, 0}, {10, 0}}, {}, {{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
      {creeping, {}, {{0, 0}, {6, 0}, {8, 0}}, {{0, 0}, {2, 0}, {8, 0}}},
      {creeping, {{0, 2}, {0, 3}, {0, 4}}, creeping, creeping},
      {Dot(65534, 3), {}, {{65534, 3}, {65534, 4}}, {{65534, 3}, {65534, 4}}},
  };
  for (const auto& c : cases) {
    LineInk replacing = ZonedLine({c.in});
    // Both variants work in place, so the copy is taken before the first one runs.
    LineInk dropping = replacing;
    PreprocHMM::InterpolateAndResampleNew(replacing, c.keys);
    PreprocHMMARA::InterpolateAndResample(dropping, c.keys);
    EXPECT_EQ(replacing.strokes[0].points, c.replacing);
    EXPECT_EQ(dropping.strokes[0].points, c.dropping);
  }
}

TEST(Thinning, IsFinerForATinyMarkAndLeavesAHugeLineAlone) {
  LineInk tiny = ZonedLine({{{0, 0}, {9, 0}}});
  PreprocHMM::InterpolateAndResample(tiny);
  // A step of 9 is split here, although the table above leaves a step of 10 whole in a larger-step
  // setting.
  EXPECT_EQ(tiny.strokes[0].points, (Trace{{0, 0}, {4, 0}, {9, 0}}));

  LineInk huge = ZonedLine(std::vector(6, Trace{{0, 0}, {60000, 0}}));
  PreprocHMM::InterpolateAndResampleNew(huge, {});
  // Six strokes of two points, a stroke end after each and one ink end make 19 pairs, so nothing
  // was added.
  EXPECT_EQ(huge.PairCount(), 19);
}

TEST(Interpolation, FillsGapsAndNeverPassesItsCapacity) {
  // Three points, the stroke end and the ink end are 5 pairs. Dropping the repeated point and
  // filling the gap gives 6, which fits in 7. With room for 5 the source comes back unfilled, and
  // with room for 2 it is cut short.
  const StrokePointList source = MakeInk({{{0, 0}, {0, 0}, {3, 1}}});
  StrokePointList target;
  EXPECT_TRUE(PreprocHMM::Interpolation(source, target, 7, 1));
  EXPECT_EQ(target, MakeInk({{{0, 0}, {1, 0}, {2, 0}, {3, 1}}}));
  EXPECT_FALSE(PreprocHMM::Interpolation(source, target, 5, 1));
  EXPECT_EQ(target, source);
  EXPECT_FALSE(PreprocHMM::Interpolation(source, target, 2, 1));
  EXPECT_EQ(target.size(), 2U);
}

}  // namespace
}  // namespace HWR
