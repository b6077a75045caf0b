/*
 * Checks how strokes are given types and what is then done with them: full stops are taken out and
 * special strokes are put behind the plain ink. Most lines are a slanting word stroke followed by
 * one mark, whose type is compared as a whole, so an unexpected extra flag also fails. The later
 * tests set the types by hand and look at the resulting order and records.
 */
#include <gtest/gtest.h>

#include "eur/frontend/trajectory/line_builder.h"
#include "eur/frontend/trajectory/punctuation.h"
#include "eur/frontend/trajectory/rec_data.h"
#include "eur/frontend/trajectory/stroke_annotation.h"

namespace HWR::PreprocHMM {
namespace {

using namespace orla::test;
using eur::LineInk;

// The core zone of every line here runs from 20 to 52.
LineInk AfterAWord(const Trace& mark) { return ZonedLine({Line(0, 20, 100, 52), mark}, 20, 52); }

TEST(StrokeAnnotation, ClassesAStrokeByOrderSizeAndHeight) {
  const struct {
    Trace stroke;
    int type;
  } cases[] = {
      {Line(50, 5, 51, 6), kStrokeWrittenBack | kStrokeDelayedMark | kStrokeTiny},
      {Line(84, 20, 84, 52), kStrokeWrittenBack | kStrokeNarrowBody},
      {Line(85, 20, 85, 52), kStrokeNarrowBody},  // under the word's smooth tail
      {Line(40, 40, 60, 41), kStrokeWrittenBack | kStrokeDelayedMark},
      {Line(99, 5, 100, 6), kStrokeTiny},  // too near the end to be a high mark
      {Line(110, 20, 130, 52), kStrokeWideBody},
  };
  for (const auto& c : cases) {
    LineInk line = AfterAWord(c.stroke);
    // The ranking runs first, so that the strokes' horizontal order is known when the types are
    // given.
    StroXRanking(line);
    StroTypeAnnotating(line);
    EXPECT_EQ(line.strokes[1].strokeType, c.type) << c.stroke[0].x;
  }
}

TEST(Punctuation, IsFoundOnlyInStrokesThatStandFree) {
  const struct {
    Trace mark;
    int type;
  } cases[] = {
      {Line(110, 50, 111, 51), kStrokeFullStop},
      {Line(50, 50, 51, 51), 0},
      {Line(110, 35, 130, 36), kStrokeDash},
      {{{112, 46}, {116, 50}, {110, 60}}, kStrokeComma},
      {Line(114, 15, 111, 27), kStrokeApostrophe},
      {Line(110, 20, 110, 52), 0},
  };
  for (const auto& c : cases) {
    LineInk line = AfterAWord(c.mark);
    StroTypeAnnotatingCom(line, {}, 100);
    EXPECT_EQ(line.strokes[1].strokeType, c.type) << c.mark[0].y;
  }
}

TEST(Punctuation, ALoneHookIsNamedByItsPlaceInTheWritingArea) {
  // The ink is the same in both rounds and there is no word to compare it with; only firstInkY
  // tells the apostrophe from the comma.
  for (const auto& [y, type] : {std::pair{100, kStrokeApostrophe}, {2000, kStrokeComma}}) {
    LineInk line = ZonedLine({{{10, 0}, {20, 20}, {0, 80}}});
    StroTypeAnnotatingCom(line, {.firstInkY = y}, 0);
    EXPECT_EQ(line.strokes[0].strokeType, type);
  }
}

TEST(FullStops, StayInTheLineWhenThereIsNoRoomToRecordThem) {
  LineInk line = ZonedLine({Line(0, 0, 9, 9), Dot(20, 9), Dot(30, 9)});
  line.strokes[1].strokeType = line.strokes[2].strokeType = kStrokeFullStop;
  // With room for one record, the first dot is removed and the second stays in the ink although it
  // is flagged too.
  const auto removed = DelFStopFromPntData(line, 1);
  ASSERT_EQ(removed.size(), 1U);
  EXPECT_EQ(removed[0].srcStrokeIdx, 1);
  EXPECT_EQ(removed[0].box, (RectHcr{20, 20, 9, 9}));
  EXPECT_EQ(SourcesOf(line), (std::vector{0, 2}));
}

TEST(GenRecData, PutsSpecialStrokesBehindTheInkFromLeftToRight) {
  LineInk line = ZonedLine({Dot(9, 0), Dot(1, 1), Dot(5, 2)});
  EXPECT_EQ(GenRecData(line).pairs, line.Pairs());

  line.strokes[0].strokeType = kStrokeComma;
  line.strokes[2].strokeType = kStrokeDelayedMark;
  const frontend::RecData data = GenRecData(line);
  EXPECT_EQ(data.pairs,
            (StrokePointList{{1, 1}, kStrokeEnd, kInkEnd, {5, 2}, kStrokeEnd, {9, 0}, kStrokeEnd}));
  EXPECT_EQ(data.SpecialPoints().size(), 4U);
  EXPECT_EQ(data.specialCount, 2);
  // firstPoint counts single coordinates, not pairs: (9, 0) is pair 5 of the output, hence 10. The
  // terminators count as pairs, and the records follow the output order, not the writing order.
  EXPECT_EQ(data.records[2].firstPoint, 10);
}

}  // namespace
}  // namespace HWR::PreprocHMM
