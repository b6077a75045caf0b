/*
 * Checks the geometry that is measured on strokes before recognition: the records and averages of
 * a scan, the core height of a line, stroke direction types and distances between boxes. Scan runs
 * GetStrokeInfo once in its constructor and keeps the ink, records and statistics for the test to
 * inspect. Coordinates are inclusive, so a stroke from 0 to 39 is 40 wide.
 */
#include "core/stroke_common.h"

#include <gtest/gtest.h>

#include "support/ink_builder.h"
#include "support/last_error.h"

namespace HWR {
namespace {

using namespace orla::test;

// Owns everything that the scan reads and writes. `data` refers to `ink` and `records`, so both
// are filled before it is set. The one record beyond the strokes receives the position where the
// ink ends.
struct Scan {
  explicit Scan(const std::vector<Trace>& traces, int limit = 512, ScanMode mode = ScanMode::kLine)
      : ink(MakeInk(traces)), records(traces.size() + 1) {
    // MakeInk closes the ink with a mark of its own after the last stroke's, and the scan is given
    // the ink without it.
    ink.pop_back();
    data = {ink, records};
    seg.Construct();
    result = MTCStrokeCommon::GetStrokeInfo(data, seg, limit, mode);
  }

  StrokePointList ink;
  std::vector<stStrokeInfoHcr> records;
  stPrepDataHcr data;
  SegParam seg;
  int result;
};

TEST(StrokeScan, FillsRecordsAndStatistics) {
  const Scan scan({{{0, 0}, {1, 0}, {39, 9}},  // wide
                   {{60, 0}, {60, 99}},        // tall; its gap does not count yet
                   {{90, 0}, {99, 9}},         // square
                   {{109, 0}, {109, 49}}},
                  512, ScanMode::kPage);
  ASSERT_EQ(scan.result, kOk);
  EXPECT_EQ(scan.data.strokeNum, 4);
  // The mean x is (0 + 1 + 39) / 3 = 13, rounded down, while the centre 19 is the middle of the
  // extremes 0 and 39.
  const stStrokeInfoHcr& first = scan.records[0];
  EXPECT_EQ(std::tuple(first.width, first.height, first.centerX, first.meanX, first.lastX),
            std::tuple(40, 10, 19, 13, 39));
  EXPECT_EQ(scan.records[1].pageStart, 4);
  EXPECT_EQ(scan.records[1].start, 0);
  EXPECT_EQ(scan.records[4].pageStart, 13);
  // Only the wide stroke counts for the width, and only the two tall ones for the height: (100 +
  // 50) / 2 = 75. The gaps 60 to 90 and 99 to 109 average 20.
  EXPECT_EQ(scan.seg.GetAveWidth(), 40);
  EXPECT_EQ(scan.seg.GetAveHeight(), 75);
  EXPECT_EQ(scan.seg.GetAveDist(), 20);
}

TEST(StrokeScan, RefusesTheLimitAndEmptyStrokes) {
  EXPECT_EQ(Scan({Dot(0, 0), Dot(5, 5)}, 3).result, kOk);
  // The stroke count must stay below the limit, so two strokes fail at 2.
  EXPECT_EQ(Scan({Dot(0, 0), Dot(5, 5)}, 2).result, kErrTooManyStrokes);
  const Scan empty({Dot(0, 0), {}});
  EXPECT_EQ(empty.result, kErrEmptyStroke);
  EXPECT_EQ(empty.data.strokeNum, 0);
  EXPECT_EQ(Recorded(), Error(1, "GetStrokeInfo"));
}

TEST(CoreHeight, FollowsTheCharactersOfASlopingLine) {
  const auto height = [](const std::vector<Trace>& traces) {
    return MTCStrokeCommon::GetCoreHeight(MeasureStrokes(MakeInk(traces)));
  };
  EXPECT_EQ(height({}), -65534);
  // Overlapping strokes are measured together, from y 0 to y 140 inclusive.
  EXPECT_EQ(height({Line(0, 0, 50, 100), Line(60, 40, 110, 140)}), 141);
  // No window holds two of these, and the flat one is too low to count.
  EXPECT_EQ(height({Line(0, 0, 50, 100), Line(200, 80, 250, 180), Line(400, 200, 450, 210)}), 101);
}

TEST(StrokeDirection, ComesFromTheQuadrantsOfTheEnds) {
  const Point corners[] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  // Rows are the corner where the stroke starts, columns the one where it ends, in the order of
  // `corners`.
  const int expected[4][4] = {{7, 17, 9, 22}, {18, 12, 23, 14}, {10, 25, 8, 20}, {24, 15, 21, 13}};
  const auto type = [](Point from, Point to, bool fold) {
    stStrokeInfoHcr stroke;
    MTCStrokeCommon::SetStrokeType(stroke, from.x, from.y, to.x, to.y, 5, 5, fold);
    return static_cast<int>(stroke.type);
  };
  for (int from = 0; from < 4; ++from) {
    for (int to = 0; to < 4; ++to) {
      EXPECT_EQ(type(corners[from], corners[to], false), expected[from][to]);
    }
  }
  // Folding gives a leftward stroke the type of its rightward twin, 17 and not 18.
  EXPECT_EQ(type({10, 0}, {0, 0}, true), 17);
  // This end lies on the centre's x, and the type is one that no pair of corners gives.
  EXPECT_EQ(type({0, 0}, {5, 10}, false), 2);
}

TEST(BoxDistance, IsTheLargerGap) {
  const RectHcr box{0, 10, 0, 10};
  EXPECT_EQ(PreprocUtilCJK::GetNearestDist(box, {10, 20, 0, 10}), 0);
  // The boxes overlap in x, so only the gap in y counts: 17 - 10 = 7.
  EXPECT_EQ(PreprocUtilCJK::GetNearestDist(box, {5, 20, 17, 30}), 7);
  EXPECT_EQ(PreprocUtilCJK::GetNearestDist({40, 50, 17, 30}, box), 30);
  // The centres are 40.5 apart in x, which is cut to 40, and less in y.
  EXPECT_EQ(PreprocUtilCJK::GetCenterDist(box, {40, 51, 17, 30}), 40);
}

}  // namespace
}  // namespace HWR
