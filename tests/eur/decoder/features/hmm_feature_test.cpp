/*
 * Checks the features that describe each ink point to the HMMs, first group by group and then as
 * the 40 values per frame that GetAllFeatures returns. The groups cover movement and direction
 * along the stroke, bitmaps of the surroundings, directional elements, the shaded column,
 * derivatives over time and sub-strokes. Most expectations are worked out by hand on tiny strokes;
 * the closing tests look at the normalised whole, at refused input and at random points.
 * GetAllFeatures takes the points to describe, a reference drawing of the same ink and the box
 * around it.
 */
#include "eur/decoder/features/hmm_feature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "eur/decoder/features/column_features.h"
#include "eur/decoder/features/directional_elements.h"
#include "eur/decoder/features/local_bitmaps.h"
#include "eur/decoder/features/normalise.h"
#include "eur/decoder/features/online_features.h"
#include "eur/decoder/features/point_features.h"
#include "eur/decoder/features/substrokes.h"
#include "support/ink_builder.h"
#include "support/last_error.h"

namespace HWR::HMMFeature {
namespace {

using namespace orla::test;
using Values = std::vector<int32_t>;

stBaselineHcr BoxTo(int right, int bottom) { return {.bottom = bottom, .right = right}; }

Values Slice(const RawFrame& frame, int first, int count) {
  return {frame.begin() + first, frame.begin() + first + count};
}

TEST(PointFeatures, MovementWidensTowardTheMiddleOfAStroke) {
  const Trace stroke = {{0, 9}, {1, 9}, {3, 9}, {7, 9}, {15, 9}, {31, 9}};
  // Inside the stroke, the spans to the neighbours one and two points away are averaged: at index
  // 2 they are 7 - 1 = 6 and 15 - 0 = 15, and 21 / 2 gives 10. Next to an end, just the nearer
  // pair fits, so index 4 gives 31 - 7 = 24.
  const int expected[] = {1, 3, 10, 21, 24, 24};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ExtractFeatureDelta(stroke, i)[0], expected[i]) << i;
  EXPECT_EQ(ExtractFeatureDelta(Trace{{5, 5}, {6, 3}}, 1), (std::array{1, -2}));
}

TEST(PointFeatures, DirectionAndTurnComeFromTheTables) {
  const struct {
    Trace stroke;
    std::array<int32_t, 3> direction, turn;
  } cases[] = {
      {{{0, 0}, {15, 0}, {30, 0}}, {127, 0, 0}, {126, 0, 0}},
      {{{30, 0}, {15, 0}, {0, 0}}, {-127, 0, 8}, {126, 0, 0}},
      {{{0, 0}, {5, 0}, {5, 5}}, {89, 89, 2}, {0, 126, 12}},
      {{{0, 5}, {5, 5}, {5, 0}}, {89, -89, 2}, {0, -127, 4}},
      {{{0, 9}, {0, 5}, {0, 0}}, {0, -127, 4}, {126, 0, 0}},
      {{{0, 0}, {9, 9}}, {0, 0, 0}, {127, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFeatureDirection(c.stroke, 0), c.direction);
    EXPECT_EQ(ExtractFeatureCurvature(c.stroke, 1), c.turn);
  }
}

TEST(LocalBitmaps, FuzzyCellsMatchAPlainWeighting) {
  constexpr int kRow[] = {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1};
  constexpr int kColumn[] = {1, 2, 3, 3, 3, 3, 3, 3, 2, 1};
  for (int dx = -15; dx <= 15; ++dx) {
    for (int dy = -19; dy <= 19; ++dy) {
      // Neighbouring windows overlap, so a dot can count in two cells: at dx = 0 and dy = 5 it
      // gives cell 4 the weight 2 x 3 = 6 and cell 7 the weight 1 x 3 = 3. The third column takes
      // dx from 5 to 12 and so lacks the outermost position on both sides. The loops run past the
      // windows to check that nothing is counted there.
      const int rows[] = {dy + 17, dy + 6, dy - 5};
      const int columns[] = {dx + 13, dx + 5, InRange(dx, 5, 12) ? dx - 4 : -1};
      Cells expected{};
      for (int cell = 0; cell < 9; ++cell) {
        const int row = rows[cell / 3];
        const int column = columns[cell % 3];
        if (InRange(row, 0, 12) && InRange(column, 0, 9)) {
          expected[cell] = static_cast<uint8_t>(kRow[row] * kColumn[column]);
        }
      }
      EXPECT_EQ(Surroundings(MakeInk({Dot(50 + dx, 50 + dy)})).GenBitmap4({50, 50}), expected);
    }
  }
}

TEST(LocalBitmaps, CountsWrapAndSpillAcrossNearAxes) {
  // The cells are bytes: 30 points of weight 9 make 270, which leaves 14.
  EXPECT_EQ(Surroundings(MakeInk({Trace(30, {9, 9})})).GenBitmap4({9, 9})[4], 30 * 9 - 256);
  // 24 steps to the right start in the window, and 33 upward.
  EXPECT_EQ(Surroundings(MakeInk({Line(0, 50, 99, 50, 1)})).GenBitmapA2({50, 50}),
            (Quadrants{48, 0, 0, 24}));
  // A step along an axis counts twice in one quadrant and once in the neighbour across that axis,
  // so 33 steps give 66 and 33.
  EXPECT_EQ(Surroundings(MakeInk({Line(50, 99, 50, 0, 1)})).GenBitmapA2({50, 50}),
            (Quadrants{0, 0, 33, 66}));
  EXPECT_EQ(Surroundings(MakeInk({Dot(45, 55), Dot(50, 55), Dot(62, 34)})).GenBitmap({50, 50}),
            (Cells{0, 0, 1, 0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(AngleBitmap(-1, 9), (Quadrants{1, 1, 0, 0}));
  EXPECT_EQ(AngleBitmap(0, 0), Quadrants{});
  EXPECT_EQ(Recorded(), Error(21, "HMMFeature::AngleBitmap"));
}

TEST(DirectionalElements, CountTheBandTwiceAndItsMarginOnce) {
  // An upright of 9 inner pixels at x = 20, a level stroke far from it, an upright in its margin.
  const auto ink =
      MakeInk({{{20, 10}, {20, 20}}, {{40, 5}, {60, 5}}, {{26, 0}, {26, 40}}, Dot(20, 15)});
  // One frame for each of the seven points. The dot at (20, 15) lies on the first upright and adds
  // no pixel, so the expected sum stays 72 + 84 = 156.
  std::vector<RawFrame> frames(7);
  ExtractFeatDEF7(ink, BoxTo(60, 40), frames);
  EXPECT_EQ(Slice(frames[0], kElementDim, 4), (Values{0, 0, 2 * 9 * 4 + 21 * 4, 0}));
  EXPECT_EQ(frames[2], RawFrame{});  // ink in a single row
  EXPECT_EQ(frames[6], RawFrame{});  // a lone point
}

TEST(ColumnFeatures, DescribeTheShadedColumn) {
  const auto reference = MakeInk({Line(0, 10, 9, 10, 1)});
  std::vector<RawFrame> frames(2);
  // The second point lies beyond the box and takes its last column, which is empty.
  ASSERT_EQ(ExtractFeatColumn(MakeInk({{{5, 10}, {99, 10}}}), reference, BoxTo(19, 19), frames), 0);
  // Rows 8 to 12 hold 32, 96, 128, 96, 32.
  EXPECT_EQ(Slice(frames[0], kColumnDim, 9), (Values{192, 192, 97, 1, 100, 8, 12, 0, 0}));
  // In an empty column the first inked row stays at 19, the bottom of the box, and the last at 0,
  // where the shaded column has 8 and 12.
  EXPECT_EQ(Slice(frames[1], kColumnDim, 9), (Values{0, 0, 0, 0, 0, 19, 0, 0, 0}));
}

TEST(Derivatives, RepeatTheFramesAtTheEnds) {
  std::vector<RawFrame> frames(8);
  // On a ramp of slope 1, frame 4 gives 2 + 4 + 6 = 12 from its pairs at distance 1, 2 and 3. At
  // frame 0 the missing earlier frames count as frame 0 itself, which leaves 1 + 2 + 3 = 6.
  for (int i = 0; i < 8; ++i) frames[i][5] = i;
  ASSERT_EQ(GetDeltaFeature(frames, 3), 0);
  EXPECT_EQ(frames[0][kDerivativeDim + 5], 6);
  EXPECT_EQ(frames[4][kDerivativeDim + 5], 12);
  EXPECT_EQ(GetDeltaFeature(frames, 0), 1);
}

TEST(Normalisation, FixedSqrtIsCloseOnItsRange) {
  EXPECT_EQ(FixedSqrt(0), 7);
  for (uint32_t value = 1U << 28; value < 1U << 30; value += 7654321) {
    EXPECT_NEAR(FixedSqrt(value), std::sqrt(value), 3e-4 * std::sqrt(value));
  }
}

TEST(Normalisation, GivesUnitVarianceAtAnyScale) {
  const struct {
    // The variance divides by n - 1, and 10000 stands for one deviation. For 32768 and three zeros
    // the mean is 8192 and the deviation 16384, so 24576 / 16384 = 1.5 becomes 15000. A constant
    // row and a single value must give 0 in spite of their zero variance.
    Values in, out;
  } cases[] = {
      {{7, 7, 7}, {0, 0, 0}},
      {{-5}, {0}},
      {{1, 2, 3}, {-10000, 0, 10000}},
      {{-30000, 0, 30000}, {-10000, 0, 10000}},
      {{32768, 0, 0, 0}, {15000, -5000, -5000, -5000}},  // the squares sum to exactly 2^30
      {{INT32_MAX, 0, 0, 0}, {15000, -5000, -5000, -5000}},
      {{80000, 0, 40000}, {5773, -11547, 5773}},  // the first is halved twice, to match the last
  };
  for (auto c : cases) {
    VarNormaliztion_part(c.in);
    for (size_t i = 0; i < c.in.size(); ++i) EXPECT_NEAR(c.in[i], c.out[i], 8);
  }
}

TEST(SubStrokes, EndWhereTheStrokeBends) {
  const auto split =
      SplitIntoSubStrokes(MakeInk({Line(0, 0, 0, 12, 2), {{0, 0}, {3, 4}}, Line(0, 0, 80, 0)}));
  ASSERT_EQ(split.size(), 4U);
  EXPECT_EQ(split[0].points, 5);
  EXPECT_EQ(split[0].deviation, 12);
  EXPECT_EQ(split[1].points, 2);
  EXPECT_EQ(split[2].length, 25);
  // The line from (0, 0) to (3, 4) rises by 53.1 degrees, held in tenths.
  EXPECT_EQ(split[2].angle, 531);
  EXPECT_EQ(split[3].length, 80);

  const auto changes = ChangesOf(split);
  // At the ends the change is the plain difference to the neighbour, 2 - 5 = -3; in between it is
  // half the difference of both neighbours, (2 - 5) / 2 = -1.5.
  EXPECT_EQ(changes[0].points, -3);
  EXPECT_EQ(changes[1].points, -1.5);
  EXPECT_EQ(changes[3].length, 55);
}

TEST(HmmFeatures, AreNormalisedInEveryDimension) {
  const auto draw = [](int step) {
    return MakeInk({Circle(40, 50, 40, step), Polyline({{90, 0}, {99, 99}, {150, 30}}, step),
                    Arc(190, 60, 30, 20, 0, 270, step)});
  };
  const auto points = draw(5);
  std::vector<float> frames;
  ASSERT_EQ(GetAllFeatures(points, draw(1), BoxTo(220, 100), frames), 0);
  const size_t count = points.size() - 4;
  ASSERT_EQ(frames.size(), 40 * count);
  for (size_t dim = 0; dim < 40; ++dim) {
    double sum = 0;
    double squares = 0;
    for (size_t time = 0; time < count; ++time) {
      sum += frames[40 * time + dim];
      squares += std::pow(frames[40 * time + dim], 2);
    }
    EXPECT_NEAR(sum / count, 0, 0.01) << dim;
    EXPECT_NEAR(squares / count, 1, dim == 2 ? 0.35 : 0.05) << dim;
  }
}

TEST(HmmFeatures, RefuseWhatCannotBeDrawn) {
  const auto ink = MakeInk({Line(0, 0, 2, 2, 1)});
  // The single element is a witness: refusals must leave the output untouched, whereas the
  // accepted empty input at the end clears it.
  std::vector<float> frames(1);
  for (const auto& box : {BoxTo(1, 9), BoxTo(4097, 9), BoxTo(9, 257), stBaselineHcr{9, 1, 9, 0}}) {
    EXPECT_EQ(GetAllFeatures(ink, ink, box, frames), 1);
    EXPECT_EQ(Recorded(), Error(1, "HMMFeature::GetAllFeatures"));
  }
  // The reference drawing reaches row 3 while the box ends at row 2. Described points may lie
  // outside the box, as the scattered ones below do, but the reference may not.
  EXPECT_EQ(GetAllFeatures(ink, MakeInk({Line(0, 0, 9, 3)}), BoxTo(9, 2), frames), 1);
  EXPECT_EQ(GetAllFeatures(MakeInk({}), ink, BoxTo(9, 9), frames), 1);
  EXPECT_EQ(frames.size(), 1U);
  EXPECT_EQ(GetAllFeatures({}, {}, {}, frames), 0);
  EXPECT_TRUE(frames.empty());
}

TEST(HmmFeatures, StayBoundedOnScatteredPoints) {
  std::mt19937 random(1);
  // The small range makes many points coincide, the middle one fits the box, and the large one
  // throws points far beyond it. Traces hold 0 to 5 points, so empty strokes occur too.
  for (const uint32_t range : {3U, 250U, 65535U}) {
    std::vector<Trace> traces(40);
    for (Trace& trace : traces) {
      trace.resize(random() % 6);
      for (Point& point : trace) {
        point = {static_cast<uint16_t>(random() % range), static_cast<uint16_t>(random() % range)};
      }
    }
    std::vector<float> frames;
    ASSERT_EQ(GetAllFeatures(MakeInk(traces), MakeInk({}), BoxTo(250, 250), frames), 0);
    // A NaN would fail this comparison as well.
    for (const float value : frames) ASSERT_LT(std::abs(value), 20);
  }
}

}  // namespace
}  // namespace HWR::HMMFeature
