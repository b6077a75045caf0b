/*
 * Checks the geometry behind line finding on small drawn shapes whose answers can be worked out by
 * hand. The fixture turns a trace into a numbered stroke and, where needed, a stroke into a
 * cluster, and it owns both for the length of a test. The tests go from turns and fitted lines of
 * single strokes, through relations between clusters, to the chaining and refining of whole lines.
 */
#include "eur/frontend/lines/line_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "eur/frontend/lines/line_clustering.h"
#include "support/ink_builder.h"

namespace HWR::frontend {
namespace {

using namespace orla::test;

constexpr LineEquation kLevel{0, 1, 0};

class LineGeometry : public testing::Test {
 protected:
  // The index is the number of strokes held before this one. The reference returned stays valid
  // while a test draws no more than the 256 strokes reserved; one more would move them all.
  const SplitStroke& Draw(const Trace& trace) {
    const int index = static_cast<int>(strokes_.size());
    return strokes_.emplace_back(traces_.emplace_back(trace), index, false);
  }
  LineCluster Cluster(const Trace& trace) { return ClusterOf({&Draw(trace), 1}); }

  // A deque leaves its elements where they are when it grows at the end, so references to earlier
  // traces outlive later calls of Draw.
  std::deque<Trace> traces_;
  std::vector<SplitStroke> strokes_ = Reserved();

 private:
  static std::vector<SplitStroke> Reserved() {
    std::vector<SplitStroke> strokes;
    strokes.reserve(256);  // Clusters point into it.
    return strokes;
  }
};

TEST_F(LineGeometry, TurnsIgnoreRepeatedHeights) {
  EXPECT_EQ(CountVerticalTurns(Trace{{0, 0}, {1, 1}}), 1);
  EXPECT_EQ(CountVerticalTurns(Trace{{0, 5}, {1, 5}, {2, 5}}), 2);
  EXPECT_EQ(CountVerticalTurns(Trace{{0, 0}, {1, 3}, {2, 3}, {3, 0}, {4, 3}}), 4);
}

TEST_F(LineGeometry, FitsAreNormalisedAndVerticalInkFitsLevel) {
  // 0.6x + 0.8y - 24 is zero at both (0, 30) and (40, 0), and 0.36 + 0.64 = 1. The falling stroke
  // below keeps a positive and turns the sign of b.
  const LineEquation rising = FitLine(Draw({{0, 30}, {40, 0}}));
  EXPECT_DOUBLE_EQ(rising.a, 0.6);
  EXPECT_DOUBLE_EQ(rising.b, 0.8);
  EXPECT_DOUBLE_EQ(rising.c, -24);
  EXPECT_DOUBLE_EQ(FitLine(Draw({{0, 0}, {40, 30}})).b, -0.8);

  const SplitStroke& stem = Draw({{7, 10}, {7, 20}, {7, 31}});
  // The level line lies at 20.5, halfway between 10 and 31, not at the mean height of the three
  // points, which is 20.33.
  EXPECT_EQ(FitLine(stem).DistanceTo(1000, 20.5), 0);
}

TEST_F(LineGeometry, StraightStrokesHaveARealResidual) {
  for (uint16_t step = 1; step < 200; ++step) {
    Trace trace;
    for (int i = 0; i < 9; ++i) trace.push_back(Dot(1234 + 7 * i, 987 + step * i).front());
    // A residual that is not a number also fails here, since EXPECT_NEAR accepts no NaN.
    EXPECT_NEAR(OwnRmsResidual(Draw(trace)), 0, 0.01) << step;
  }
}

TEST_F(LineGeometry, SteepLinesAloneGiveALevelDirection) {
  const LineCluster lines[] = {Cluster(Line(0, 0, 10, 100))};
  EXPECT_EQ(MeanTextDirection(lines).Slope(), 0);
}

TEST_F(LineGeometry, OverlappingInkIsNotSideBySide) {
  const LineCluster word = Cluster(Line(0, 0, 100, 0));
  const LineCluster inside = Cluster(Line(40, 9, 60, 9));
  // The strokes share 60 of 100 units here and 70 in the next check, so the limit for French lies
  // between.
  EXPECT_TRUE(AreSideBySide(word, Cluster(Line(40, 9, 140, 9)), kLevel, kLangFrench));
  EXPECT_FALSE(AreSideBySide(word, Cluster(Line(30, 9, 130, 9)), kLevel, kLangFrench));
  EXPECT_TRUE(AreSideBySide(inside, word, kLevel, kLangFrench));
  EXPECT_FALSE(AreSideBySide(inside, word, kLevel, kLangEnglishUk));
}

TEST_F(LineGeometry, TheEarliestLongestRunWins) {
  for (int i = 0; i < 13; ++i) Draw(Dot(i, 0));
  const auto firstOfRun = [&](std::initializer_list<int> indices) {
    std::vector<const SplitStroke*> list;
    for (const int index : indices) list.push_back(&strokes_[index]);
    return LongestConsecutiveRun(list).strokes.front()->index;
  };
  EXPECT_EQ(firstOfRun({3, 4, 7, 8}), 3);
  EXPECT_EQ(firstOfRun({3, 4, 7, 8, 10, 11, 12}), 10);
}

TEST_F(LineGeometry, AChainEndsWhereItWouldCover35PercentOfItsSpan) {
  Draw(Line(0, 0, 20, 0));
  Draw(Line(85, 0, 100, 0));
  // The strokes cover 20 + 15 = 35 of a span of 100, which ends the chain. Starting the second at
  // 84 covers 36 and keeps it whole.
  EXPECT_EQ(ChainStrokesIntoLines(strokes_, 50, false, kLangFrench).size(), 2U);
  strokes_.pop_back();
  Draw(Line(84, 0, 100, 0));
  EXPECT_EQ(ChainStrokesIntoLines(strokes_, 50, false, kLangFrench).size(), 1U);
}

TEST_F(LineGeometry, RefiningSplitsTwoRowsThatWereChainedAsOne) {
  for (const int top : {0, 60, 400}) {
    for (int x = 0; x < 400; x += 50) Draw(Circle(x + 20, top + 20, 20));
  }
  const StrokeTable table = strokes_;
  const auto lines =
      RefineLines({ClusterOf(table.first(16)), ClusterOf(table.subspan(16))}, 180, kLangFrench);
  ASSERT_EQ(lines.size(), 3U);
  // A row of circles of radius 20 is 40 high, whereas the first two rows together would be 100.
  for (const LineCluster& line : lines) EXPECT_EQ(line.box.Height(), 40);
}

}  // namespace
}  // namespace HWR::frontend
