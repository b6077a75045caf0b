/*
 * Checks the steps that reorder, lengthen or merge strokes for Latin, Thai and Arabic writing.
 * Each test draws a few strokes in writing order, runs the step on the line in place, and compares
 * source numbers or points with the expected result.
 */
#include <gtest/gtest.h>

#include "eur/frontend/scripts/arabic.h"
#include "eur/frontend/scripts/arabic_splice.h"
#include "eur/frontend/scripts/latin.h"
#include "eur/frontend/scripts/thai.h"
#include "eur/frontend/trajectory/line_builder.h"

namespace HWR::frontend {
namespace {

using namespace orla::test;

TEST(LatinOrder, BringsLateLettersForwardButNotMarks) {
  auto line = ZonedLine({Line(60, 20, 80, 52), Line(0, 0, 9, 9), Line(30, 20, 50, 52)}, 20, 52);
  // The type is set by hand because no annotating step runs here. Without it the stroke, which is
  // leftmost, would be a candidate for the front.
  line.strokes[1].strokeType = kStrokeDelayedMark;
  OrderLettersLeftToRight(line);
  EXPECT_EQ(SourcesOf(line), (std::vector{2, 0, 1}));
}

TEST(ShortStrokes, AreHalvedInLatinAndGetATailInArabic) {
  auto latin = ZonedLine({{{9, 0}, {0, 0}}});
  CompleteShortStrokes(latin);
  // The new x values are midpoints rounded down: 4 between 9 and 0, 6 between 9 and 4, 2 between 4
  // and 0, and 7 between 9 and 6.
  EXPECT_EQ(latin.strokes[0].points, (Trace{{9, 0}, {7, 0}, {6, 0}, {4, 0}, {2, 0}, {0, 0}}));

  auto arabic = ZonedLine({Dot(5, 5), {{0, 0}, {9, 9}}});
  AddShortStrokeTails(arabic);
  // Both strokes end up with four points: the dot gains three and the stroke of two points gains
  // two.
  EXPECT_EQ(arabic.Pairs(),
            MakeInk({{{5, 5}, {6, 6}, {6, 7}, {5, 8}}, {{0, 0}, {9, 9}, {10, 10}, {11, 11}}}));
}

TEST(ThaiOrder, PutsMarksBehindTheirConsonant) {
  const Trace first = Line(0, 30, 20, 62);
  const Trace second = Line(30, 30, 50, 62);
  const Trace upperMark = Line(2, 16, 18, 26);
  const Trace lowerMark = Line(5, 66, 15, 76);
  const struct {
    std::vector<Trace> written;
    std::vector<int> order;
  } cases[] = {
      {{first, Moved(second, 0, 1), upperMark}, {0, 2, 1}},
      {{first, Line(14, 0, 30, 10), upperMark}, {0, 2, 1}},  // an overhanging tone mark came early
      {{first, upperMark, second, lowerMark}, {0, 3, 1, 2}},
      {{lowerMark, first, second}, {1, 0, 2}},
      {{first, second, Moved(lowerMark, 60, 0)}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    auto line = ZonedLine(c.written, 30, 62);
    OrderThaiLeftFirst(line);
    OrderThaiLowerMarks(line);
    EXPECT_EQ(SourcesOf(line), c.order);
  }
}

TEST(ArabicSplice, InsertsMarksAtTheNearestPointWithoutCrossing) {
  const Trace body = {{90, 30}, {60, 30}, {30, 30}, {0, 30}};
  const Trace nextWord = {{0, 60}, {5, 90}};
  auto line = ZonedLine({body, {{55, 10}, {65, 10}}, {{62, 50}, {52, 50}}, nextWord}, 0, 32);
  SpliceDelayedStrokes(line);
  EXPECT_EQ(SourcesOf(line), (std::vector{0, 3}));
  // The upper mark follows (60, 30) and is turned round to run from right to left like the body.
  // The lower one already runs that way and goes in behind (30, 30), clear of the first insertion.
  // Spliced marks are no longer strokes of their own, so only sources 0 and 3 remain.
  EXPECT_EQ(line.strokes[0].points,
            (Trace{{90, 30}, {60, 30}, {65, 10}, {55, 10}, {30, 30}, {62, 50}, {52, 50}, {0, 30}}));
}

}  // namespace
}  // namespace HWR::frontend
