/*
 * Checks the preparation of Devanagari writing: finding and levelling the headline, estimating the
 * core zone, ordering strokes, and the whole run through PreprocHMM::Process. Small builders draw
 * stems and bars as dense traces, ZonedLine turns them into a LineInk, and the step under test
 * changes that line in place. Strokes are then told apart by their source numbers, which show what
 * was moved, cut or taken out. Tests of a single step set stroke types by hand where no earlier
 * step has assigned them.
 */
#include <gtest/gtest.h>

#include <random>

#include "eur/frontend/scripts/deva_headline.h"
#include "eur/frontend/scripts/deva_order.h"
#include "eur/frontend/scripts/deva_zone.h"
#include "eur/frontend/scripts/preproc.h"
#include "eur/frontend/trajectory/geometry.h"
#include "eur/frontend/trajectory/line_builder.h"
#include "support/last_error.h"

namespace HWR::frontend {
namespace {

using namespace orla::test;

constexpr PreprocSettings kHindi{decoder::ModelKind::kHmm, kLangHindi};

// Through the corners, in ten steps from each to the next.
Trace Through(const Trace& corners) {
  // Needs at least one corner. Counting k from 1 keeps a shared corner from being doubled, so n
  // corners give 10 * (n - 1) + 1 points, and a single corner stays a dot.
  Trace trace{corners.front()};
  for (size_t i = 1; i < corners.size(); ++i) {
    for (int k = 1; k <= 10; ++k) trace.push_back(PointBetween(corners[i - 1], corners[i], k, 10));
  }
  return trace;
}
Trace Stem(uint16_t x) { return Through({{x, 0}, ClampedPoint(x + 10, 100)}); }
Trace Bar(uint16_t y, uint16_t left = 0, uint16_t right = 200) {
  return Through({{left, y}, {right, y}});
}

TEST(Headline, IsABarFromWhichLettersHang) {
  const Trace intoLetter = Through({{0, 0}, {100, 0}, {100, 400}});
  const struct {
    std::vector<Trace> written;
    const char* found;
  } cases[] = {
      {{Stem(50), Stem(150), Bar(0)}, "..H"},
      {{Stem(50), Stem(150), Bar(100)}, "..."},       // an underline
      {{Stem(50), Bar(0), Bar(40, 10, 190)}, "..."},  // twin bars
      {{Stem(50), Bar(0), Bar(20, 20, 90)}, ".H."},   // a bar under the headline
      {{Stem(20), Bar(0, 0, 40)}, ".."},              // a T
      {{Stem(20), Stem(300), Bar(0, 0, 60)}, "..."},  // too little of the line
      {{Through({{0, 0}, {100, 0}, {100, 100}}), Stem(120)}, "H.."},
      {{intoLetter}, "."},
  };
  for (const auto& c : cases) {
    LineInk line = ZonedLine(c.written, 0, 100);
    FindHeadlines(line);
    std::string found;
    // One character per stroke after the search, not per written stroke: cutting a headline off
    // its letter adds one, so two written strokes can give "H..".
    for (const auto& stroke : line.strokes) found += IsHeadline(stroke) ? 'H' : '.';
    EXPECT_EQ(found, c.found);
  }
}

TEST(Headline, LeavesTheRestOfItsStrokeTiedToTheWrittenInk) {
  LineInk line = ZonedLine({Through({{0, 0}, {100, 0}, {100, 100}}), Stem(120)}, 0, 100);
  FindHeadlines(line);
  ASSERT_EQ(SourcesOf(line), (std::vector{0, 0, 1}));
  // The trace has 21 points with its corner (100, 0) at index 10. The rest starts at index 12,
  // which is (100, 20), and piecePos gives that index as a share of the stroke in 1024ths: 1024 *
  // 12 / 21 = 585.
  EXPECT_EQ(line.strokes[1].points.front(), (Point{100, 20}));
  EXPECT_EQ(line.strokes[1].piecePos, 1024 * 12 / 21);
}

TEST(Headline, IsLevelledOnlyWhenSteep) {
  for (const auto& [rise, after] : {std::pair{20, 20}, {100, 0}}) {
    LineInk line = ZonedLine({Through({{0, 0}, {200, static_cast<uint16_t>(rise)}})}, 0, 100);
    line.strokes[0].strokeType = kStrokeHeadline;
    // A rise of 20 over a width of 200 has to stay at about 20, while a rise of 100 has to come
    // down to about 0. The tolerance grows with the rise: 6 for the first and 26 for the second.
    ASSERT_TRUE(StraightenAlongHeadline(line));
    // The second shear uses the new x, which takes the slope a little past level.
    EXPECT_NEAR(line.Bounds().Height(), after, rise / 4 + 1);
  }
}

TEST(DevanagariZone, ReachesAboveTheHeadline) {
  LineInk line = ZonedLine({Stem(50), Bar(50)}, 0, 100);
  line.strokes[1].strokeType = kStrokeHeadline;
  EstimateDevanagariZone(line);
  EXPECT_EQ(line.baseline.baseLine, 100);
  // The headline lies on row 50, so the zone starts 20 rows above it, while the base line is at
  // the foot of the stem.
  EXPECT_EQ(line.baseline.upperLine, 30);
}

// As after straightening. The 302 points less the 204 around the headline average 0 over 198 rows,
// so the empty last row is full enough.
TEST(DevanagariZone, CountsRowsBelowTheInkAsEmpty) {
  LineInk line = ZonedLine({Stem(50), Bar(50)}, 0, 100);
  line.strokes[1].strokeType = kStrokeHeadline;
  // Only the zone is lengthened. The ink still ends at row 100, which leaves rows 101 to 200
  // without a point.
  line.baseline.bottom = 200;
  EstimateDevanagariZone(line);
  EXPECT_EQ(line.baseline.baseLine, 200);
  EXPECT_EQ(line.baseline.upperLine, 0);
}

TEST(DevanagariOrder, BringsLettersForwardButNotHooksOrUpperMarks) {
  const Trace letter = Line(100, 20, 120, 52);
  const struct {
    Trace later;
    std::vector<int> order;
  } cases[] = {
      {Line(0, 20, 20, 52), {1, 0}},
      {Line(0, 0, 20, 18), {0, 1}},
      {Through({{0, 52}, {0, 0}, {20, 20}}), {0, 1}},
  };
  for (const auto& c : cases) {
    LineInk line = ZonedLine({letter, c.later}, 8, 52);
    OrderStrokesDeva(line, 20);
    EXPECT_EQ(SourcesOf(line), c.order);
  }
}

TEST(DevanagariOrder, PutsALateLowDotBehindItsLetter) {
  for (const auto& [x, order] : {std::pair{10, std::vector{0, 2, 1}}, {40, {0, 1, 2}}}) {
    LineInk line = ZonedLine({Line(0, 20, 20, 52), Line(100, 20, 120, 52), Dot(x, 55)}, 8, 52);
    line.strokes[2].strokeType = kStrokeWrittenBack;
    // Flagging has to come before placing. At x = 10 the dot is under the first letter, which
    // spans 0 to 20, and moves in behind it; at x = 40 it is under neither letter and stays last.
    FlagLowMarks(line, 20);
    PlaceLowMarks(line, 20);
    EXPECT_EQ(SourcesOf(line), order);
  }
}

TEST(DevanagariPreprocessing, ShowsTheHeadlineOnlyToTheBitmap) {
  const LineInk word = ZonedLine({Stem(150), Bar(0), Stem(50)});
  PreparedLine line{word};
  ASSERT_EQ(PreprocHMM::Process(kHindi, line, {}), kOk);
  // The bar, source 1, is gone from the ink and the left stem now comes first. The trajectory
  // still has three strokes, and its first is as wide as the whole line.
  EXPECT_EQ(SourcesOf(line.ink), (std::vector{2, 0}));
  const auto trajectory = SplitStrokes(line.hmmPoints);
  ASSERT_EQ(trajectory.size(), 3U);
  EXPECT_EQ(BoxOf(trajectory[0]).Width(), line.ink.baseline.right);

  StopSignal stop;
  stop.Raise();
  // Process has changed the line, so the run with the raised stop signal starts again from the
  // untouched word.
  line = {word};
  EXPECT_EQ(PreprocHMM::Process(kHindi, line, stop), kErrGeneral);
  EXPECT_EQ(Recorded(), Error(1, "PreprocHMMHINDI::Process (BezierSmooth part)"));
}

TEST(DevanagariPreprocessing, GivesInkOrAnErrorForAnyScribble) {
  std::mt19937 random(3);
  // Gives 0 to limit - 1, so limit must be above zero. An extent of 1 puts all points on one row
  // or column, and 65535 reaches up to 65534.
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const int extents[] = {1, 7, 60, 900, 65535};
  int prepared = 0;
  for (int round = 0; round < 400; ++round) {
    const int width = extents[below(5)];
    const int height = extents[below(5)];
    std::vector<Trace> traces(1 + below(8));
    for (Trace& trace : traces) {
      trace.resize(1 + below(3));
      for (Point& p : trace) p = ClampedPoint(below(width), below(height));
      trace = Through(trace);
    }
    PreparedLine line{ZonedLine(traces)};
    if (PreprocHMM::Process(kHindi, line, {}) != kOk) continue;
    ++prepared;
    EXPECT_GT(line.ink.StrokeCount(), 0);
    EXPECT_EQ(std::ranges::count(line.hmmPoints, kInkEnd), 1);
    EXPECT_EQ(line.hmmPoints.back(), kInkEnd);
  }
  // An error is an accepted outcome of a round, so without this count the test would pass even if
  // every scribble were refused.
  EXPECT_GT(prepared, 200);
}

}  // namespace
}  // namespace HWR::frontend
