/*
 * Runs small hand-made inks through the preprocessing steps: scanning strokes, shrinking points to
 * bytes, drawing a shape's outline and finding the extrema of profiles and traces. Most cases come
 * in pairs on either side of a limit, so a changed comparison shows up at once. The outline tests
 * share a fixture that takes a trace through the steps in the order they depend on, while the
 * other tests call one function at a time.
 */
#include "core/global_preproc.h"

#include <gtest/gtest.h>

#include "core/stroke_common.h"
#include "support/ink_builder.h"
#include "support/last_error.h"

namespace HWR {
namespace {

using namespace orla::test;
using enum ExtremumType;

TEST(InkScans, CountAndDescribeStrokes) {
  const StrokePointList ink = MakeInk({{{1, 2}, {5, 9}}, Dot(7, 7)});
  EXPECT_EQ(GlobalPreproc::GetStrokeNum(ink), 2);
  EXPECT_FALSE(GlobalPreproc::checkValidationOfInputPointData(ink));
  // The check answers true for ink with a stroke that has no points, and false for the ordinary
  // ink above.
  EXPECT_TRUE(GlobalPreproc::checkValidationOfInputPointData(MakeInk({Trace()})));

  std::vector<stCursiveStrokeHcr> records;
  ASSERT_EQ(GlobalPreproc::GetStroStruInfo(ink, records), kOk);
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0].Box(), (RectHcr{1, 5, 2, 9}));
  // The first stroke takes indices 0 and 1 and its end mark takes 2, so the dot starts at 3.
  EXPECT_EQ(std::tuple(records[1].firstPoint, records[1].pointNum, records[1].srcStrokeIdx),
            std::tuple(3, 1, 1));

  // 8192 strokes still fit; one more returns an error and also records it under the function's
  // name.
  EXPECT_EQ(GlobalPreproc::GetStroStruInfo(MakeInk(std::vector(8192, Dot(0, 0))), records), kOk);
  EXPECT_EQ(GlobalPreproc::GetStroStruInfo(MakeInk(std::vector(8193, Dot(0, 0))), records), 1);
  EXPECT_EQ(Recorded(), Error(1, "GlobalPreproc::GetStroStruInfo"));
}

TEST(InkScans, AColonIsTwoStackedDots) {
  const auto isColon = [](const std::vector<Trace>& traces) {
    return GlobalPreproc::IsColon(MakeInk(traces), 114);
  };
  // The dots may lie 56 apart sideways but not 57, which is half of the 114 passed in.
  EXPECT_TRUE(isColon({Dot(50, 10), Dot(106, 100)}));
  EXPECT_FALSE(isColon({Dot(50, 10), Dot(107, 100)}));
  // The upper dot has to be drawn first.
  EXPECT_FALSE(isColon({Dot(52, 100), Dot(50, 10)}));
  EXPECT_FALSE(isColon({Dot(50, 10), Line(50, 100, 50, 103)}));
  EXPECT_FALSE(isColon({Dot(50, 10), Dot(50, 50), Dot(50, 90)}));
}

TEST(ByteGrid, ShrinksOnlyWhatDoesNotFit) {
  ByteInk bytes;
  GlobalPreproc::ResizePntData(MakeInk({{{0, 0}, {508, 254}}}), bytes);
  // The width of 508 is halved to 254, which leaves 255 free for marks. The stroke end and the ink
  // end both become {255, 0}, and a closing {255, 255} is added.
  EXPECT_EQ(bytes, (ByteInk{{0, 0}, {254, 127}, {255, 0}, {255, 0}, {255, 255}}));
  GlobalPreproc::ResizePntData(Trace{{900, 900}, {910, 930}}, bytes);
  // A box of 10 by 30 fits, so its points are only moved to the origin, not scaled.
  EXPECT_EQ(bytes, (ByteInk{{0, 0}, {10, 30}, {255, 255}}));
  EXPECT_EQ(GlobalPreproc::ResizePntData({}, bytes), -1);
}

TEST(ByteGrid, LeavesEveryMarkOutOfTheBox) {
  ByteInk bytes;
  // A pair with x kMarkX is a mark whatever its y. Were it part of the box, the other points would
  // be scaled instead of keeping their values.
  GlobalPreproc::ResizePntData(StrokePointList{{0, 0}, {10, 20}, {kMarkX, 7}, {4, 4}, kInkEnd},
                               bytes);
  EXPECT_EQ(bytes, (ByteInk{{0, 0}, {10, 20}, {255, 0}, {4, 4}, {255, 0}, {255, 255}}));
}

TEST(Pictures, GetPrivateCodes) {
  std::u16string codes = u"\u233E\u263A\u2661\u2606\u2665";
  for (char16_t& code : codes) GlobalPreproc::convertedToSystemReservedEncoding(code);
  // A code without a private counterpart, like the last one, stays as it is.
  EXPECT_EQ(codes, u"\uF893\uF895\uF894\uF892\u2665");
}

TEST(Outline, SegmentsRunFromTheirEndBackwards) {
  // The start is left out, so segments joined end to end give their common point once. Halves
  // round down: x 3 lies at y 1.5 and yields 1.
  EXPECT_EQ(GlobalPreproc::getBmpPntData({0, 0}, {4, 2}), (Trace{{4, 2}, {3, 1}, {2, 1}, {1, 0}}));
  EXPECT_EQ(GlobalPreproc::getBmpPntData(kStrokeEnd, {4, 2}), Dot(4, 2));
  EXPECT_TRUE(GlobalPreproc::getBmpPntData({4, 2}, {4, 2}).empty());
}

// Takes a trace to its outline and counts. The feature trace must come first, since it supplies
// both the blank outline and the points, which are then added segment by segment.
struct Shape {
  explicit Shape(const Trace& points) {
    const FeatureTrace trace = GlobalPreproc::getFeatureTrace(points, BoxOf(points));
    outline = trace.BlankOutline();
    // No point precedes the first one, and a segment from a stroke end yields just its end point,
    // so the first point is counted too.
    Point previous = kStrokeEnd;
    for (const Point point : trace.points) {
      GlobalPreproc::getPointNumInSubArea(GlobalPreproc::getBmpPntData(previous, point), trace,
                                          outline, counts);
      previous = point;
    }
  }

  ShapeOutline outline;
  SubAreaCounts counts;
};

TEST(Outline, TellsAClosedShapeFromOthers) {
  Shape square(Polyline({{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}}));
  EXPECT_FALSE(GlobalPreproc::checkSymmetricAndBoundary(square.counts, square.outline, 2, false));
  // The square fills the grid of 64 by 64 cells, so all 64 rows are wide.
  EXPECT_EQ(GlobalPreproc::getStatisticForClosedBoundary(square.outline).wideRows, 64);
  EXPECT_EQ(GlobalPreproc::DetectTraceArea(square.outline).colCells, 64 * 64);
  EXPECT_FALSE(GlobalPreproc::IsBoundarySmooth(square.outline, 9, 0));

  Shape ell(Polyline({{0, 0}, {0, 200}, {200, 200}}));  // only its upper half is lopsided
  EXPECT_TRUE(GlobalPreproc::checkSymmetricAndBoundary(ell.counts, ell.outline, 2, false));
  EXPECT_FALSE(GlobalPreproc::checkSymmetricAndBoundary(ell.counts, ell.outline, 2, true));
  EXPECT_TRUE(GlobalPreproc::DetectTraceArea(ell.outline).tooSmall);

  Trace corners;
  // The nine corners alternate between y 0 and y 150, which gives four points at 150, at x 25, 75,
  // 125 and 175.
  for (uint16_t x = 0; x <= 200; x += 25) corners.push_back({x, uint16_t(x % 50 == 0 ? 0 : 150)});
  Shape fourDents(Polyline(corners));
  EXPECT_TRUE(GlobalPreproc::IsBoundarySmooth(fourDents.outline, 0, 0));
  EXPECT_FALSE(GlobalPreproc::IsBoundarySmooth(fourDents.outline, 0, 1));
}

TEST(Outline, LosesShortThinTailsAndTheRimsOfGaps) {
  ShapeOutline outline;
  ProfilePair& rows = outline.rows;
  rows.range = {0, 23};
  rows.min.fill(10);
  // Rows 2 to 20 are wide, which leaves a tail of two rows before them and one of three rows after
  // them. Of the 24 rows an eighth is three, so just the first tail is short enough to go.
  std::fill(rows.max.begin() + 2, rows.max.begin() + 21, 30);
  GlobalPreproc::ModifyBoundary(outline);
  EXPECT_EQ(rows.range, (CellRange{2, 23}));  // three rows are a full eighth

  // Row 10 becomes a gap. Row 9 beside it spans 10 to 11 and is cleared with it, while row 11,
  // from 10 to 12, is wide enough to stay.
  rows.min[10] = kEmptyCell;
  rows.max[9] = 11;
  rows.max[11] = 12;
  GlobalPreproc::ModifyBoundary2(rows);
  EXPECT_EQ(std::tuple(rows.max[8], rows.max[9], rows.max[10], rows.max[11]),
            std::tuple(30, 255, 255, 12));
}

TEST(Extrema, OfAProfileSkipItsGaps) {
  int emptyRuns = 0;
  // The plateau of 9s counts once, at its first index. The two cells of 255 make one empty run,
  // and the valley is found beyond it at index 5.
  EXPECT_EQ(GlobalPreproc::GetPeakValleyPoints({5, 9, 9, 255, 255, 4, 8}, {0, 6}, emptyRuns),
            (std::vector<Extremum>{{kStart, 0}, {kPeak, 1}, {kValley, 5}, {kEnd, 6}}));
  EXPECT_EQ(emptyRuns, 1);
}

TEST(Extrema, OfATraceIgnoreJitterAndRetreats) {
  const auto turns = [](const Trace& trace) {
    return GlobalPreproc::CountTurns(trace, BoxOf(trace), 10).turns;
  };
  EXPECT_EQ(turns({{0, 0}, {30, 100}, {60, 0}, {90, 100}, {120, 0}}), 2);
  // The dip from 100 to 92 is 8 deep, less than the 10 passed in, so both peaks count as one.
  EXPECT_EQ(turns({{0, 0}, {30, 100}, {60, 92}, {90, 100}, {120, 0}}), 1);
  // The same points as in the first case, but running leftward, give fewer turns.
  EXPECT_EQ(turns({{120, 0}, {90, 100}, {60, 0}, {30, 100}, {0, 0}}), 1);

  Trace scribble;
  for (uint16_t x = 0; x < 500; ++x) scribble.push_back({x, uint16_t(x % 2 * 50)});
  // Nearly every point is a reversal, but no more than 128 key points are kept.
  EXPECT_EQ(GlobalPreproc::CountTurns(scribble, BoxOf(scribble), 10).keyPoints, 128);
}

TEST(Extrema, ThresholdFollowsTheLineHeight) {
  const auto threshold = [](const std::vector<Trace>& traces) {
    return GlobalPreproc::getThreshForExtremePnt(MeasureStrokes(MakeInk(traces)));
  };
  // Ink without strokes gives a negative threshold, not zero or an error.
  EXPECT_EQ(threshold({}), -6553);
  EXPECT_EQ(threshold({Line(0, 0, 0, 99)}), 10);
  // The ink spans 0 to 109, more than the single line above, yet gets a smaller threshold: its
  // total height does not decide.
  EXPECT_EQ(threshold({Line(0, 0, 0, 9), Line(0, 100, 0, 109)}), 2);
}

}  // namespace
}  // namespace HWR
