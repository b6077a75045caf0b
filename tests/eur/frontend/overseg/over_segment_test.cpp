/*
 * Checks how a line of ink is cut into pieces for the recogniser, stage by stage and then as a
 * whole. Proposals come from turns, loops and crossings, merging joins those that lie close,
 * pruning removes doubtful ones, and Segment runs on a line, moves late marks to their letters and
 * lists the cuts. LineOf builds the input with a fixed zone, and most expected numbers are indices
 * of points, so they depend on the step widths of the drawn shapes. Random ink tests pruning
 * against a literal version of its rule, and Segment against rules that hold for any ink.
 */
#include "eur/frontend/overseg/over_segment.h"

#include <gtest/gtest.h>

#include <random>

#include "eur/frontend/overseg/delayed/prune.h"
#include "eur/frontend/overseg/merge.h"
#include "eur/frontend/overseg/proposals.h"
#include "support/ink_builder.h"
#include "support/last_error.h"

namespace HWR::OverSegForHMM {
namespace {

using namespace orla::test;
using Numbers = std::vector<int32_t>;

constexpr uint16_t kLate = kStrokeWrittenBack | kStrokeDelayedMark;
constexpr uint16_t kLateDot = kLate | kStrokeTiny;

// The core zone runs from y = 40 to y = 80. Types are those of the last strokes.
LineInk LineOf(const std::vector<Trace>& traces, const std::vector<uint16_t>& types = {}) {
  LineInk line = LineInk::FromPairs(MakeInk(traces));
  line.baseline = {.upperLine = 40, .baseLine = 80};
  for (size_t i = 0; i < types.size(); ++i) {
    // Fills the types from the back: with five traces and one type, only stroke 4 gets it. There
    // must not be more types than traces.
    line.strokes[traces.size() - types.size() + i].strokeType = types[i];
  }
  return line;
}

Trace Stem(int x, int top = 40) { return Line(x, top, x, 80, 5); }
Trace Speck(int x) { return Line(x, 20, x + 1, 21); }

// Teeth of 8 steps down and 8 up, each step 2 to the right and 5 in height.
Trace Zigzag(int teeth) {
  Trace trace;
  for (int i = 0; i <= 16 * teeth; ++i) {
    // The remainder runs from 0 to 15, so y goes from 40 at step 0 to 80 at step 8 and is back at
    // 40 at step 16. The trace has 16 * teeth + 1 points.
    const int y = 80 - 5 * std::abs(i % 16 - 8);
    trace.push_back({static_cast<uint16_t>(2 * i), static_cast<uint16_t>(y)});
  }
  return trace;
}

Numbers Places(const SegPoints& points, uint16_t types = 0xFFFF) {
  Numbers places;
  for (const SegPoint& point : points) {
    if (point.Has(types)) places.push_back(point.pointIdx);
  }
  return places;
}

// Takes the line by value, as Segment reorders and splits its strokes. The result gives, for each
// stroke in the new order, the number it was written with.
Numbers SourcesAfterSegment(LineInk line) {
  Numbers sources;
  Numbers segList;
  EXPECT_EQ(Segment(line, segList), 0);
  for (const LineStroke& stroke : line.strokes) sources.push_back(stroke.srcStrokeIdx);
  return sources;
}

TEST(Proposals, FollowTheTurnsOfAZigzag) {
  const SegPoints proposals = ProposeSegPoints(LineOf({Zigzag(2)}));
  // A steep rise that mirrors the fall puts the bottom on the vertex; a top comes a point late.
  EXPECT_EQ(Places(proposals, kBottom), (Numbers{8, 24}));
  EXPECT_EQ(Places(proposals, kTop), (Numbers{17}));
  EXPECT_EQ(Places(proposals, kCorner), (Numbers{17}));
}

TEST(Proposals, MarkLoopsLeftTurnsAndCrossings) {
  // In steps of 10, points 3 and 19 both fall on (30, 50), where the way down crosses the first
  // leg.
  const Trace loop = Polyline({{0, 50}, {70, 50}, {70, 10}, {30, 10}, {30, 90}}, 10);
  const SegPoints onLoop = ProposeSegPoints(LineOf({loop}));
  EXPECT_EQ(Places(onLoop, kLoopStart), (Numbers{4}));  // it touches point 3 from point 19
  EXPECT_EQ(Places(onLoop, kLoopEnd), (Numbers{19}));

  const Trace hook = Polyline({{30, 0}, {0, 0}, {0, 30}, {60, 30}}, 10);
  // Point 9 is (30, 30), straight below the start of the hook.
  EXPECT_EQ(Places(ProposeSegPoints(LineOf({hook})), kLeftTurn), (Numbers{9}));

  const LineInk doubleT = LineOf({Stem(20, 0), Stem(60, 0), Line(0, 30, 80, 30, 5)});
  // The bar has a point every 5 units and meets the stems at points 4 and 12, so the cut goes
  // midway, to point 8 at x = 40.
  EXPECT_EQ(Places(ProposeSegPoints(doubleT), kBetweenCrossings), (Numbers{8}));
}

TEST(Proposals, StopAtTheCapacityAndRefuseNegativePlaces) {
  // With 1100 teeth there are far more turns than the list may hold, while the largest x, 35200,
  // still fits 16 bits.
  SegPoints proposals = ProposeSegPoints(LineOf({Zigzag(1100)}));
  EXPECT_EQ(proposals.size(), kMaxSegPoints);
  EXPECT_EQ(InsertOverSegment({0, -1, kTop}, proposals), kRefused);
  EXPECT_EQ(Recorded(), Error(1, "InsertOverSegment"));
}

TEST(Merging, JoinsNeighboursThatLieClose) {
  // Steps of 10, but of 1 from point 10 to point 12.
  const LineInk line =
      LineOf({Joined({Line(0, 0, 100, 0, 10), Dot(101, 0), Line(102, 0, 202, 0, 10)})});
  // Closeness is measured along the ink and not by index: points 10 and 12 are 2 units apart and
  // join, while 4 and 6 are 20 apart and stay. The last case moves each cut one point outwards,
  // from 3 to 2 and from 7 to 8.
  const struct {
    SegPoints proposals, merged;
  } cases[] = {
      {{{0, 5, kBottom | kCorner}}, {{0, 5, kBottom | kCorner}}},
      {{{0, 10, kBottom}, {0, 12, kCorner}}, {{0, 10, kBottom | kCorner}}},
      {{{0, 4, kBottom}, {0, 6, kTop}}, {{0, 4, kBottom}, {0, 6, kTop}}},
      // Joined, then split for its spread; the second half carries both types.
      {{{0, 4, kBottom}, {0, 5, kCorner}}, {{0, 4, kBottom | kCorner}, {0, 5, kBottom | kCorner}}},
      {{{0, 3, kBendAtCrossing}, {0, 7, kLoopEnd}}, {{0, 2, kBendAtCrossing}, {0, 8, kLoopEnd}}},
  };
  for (const auto& c : cases) EXPECT_EQ(MergeProposals(line, c.proposals), c.merged);
}

TEST(Pruning, RemovesDoubtfulPoints) {
  // A point every 10 units at mid-zone height, so point 4 lies at x = 40. A top there goes, but a
  // loop start at the same point stays.
  const Trace level = Line(0, 60, 300, 60, 10);
  // From point 22 on, the stroke runs at y = 130, 50 below the base line. The cut at point 24 is
  // dropped there, and those on the first level part stay.
  const Trace deep = Polyline({{0, 60}, {150, 60}, {150, 130}, {250, 130}}, 10);
  const struct {
    const char* what;
    std::vector<Trace> ink;
    SegPoints points;
    Numbers kept;
  } cases[] = {
      {"start", {level}, {{0, 4, kTop}, {0, 10, kTop}}, {10}},
      {"lead-in", {level}, {{0, 4, kLoopStart}}, {4}},
      {"near pair", {level}, {{0, 10, kTop}, {0, 13, kTop}, {0, 27, kTop}}, {13}},
      {"deep", {deep}, {{0, 6, kTop}, {0, 12, kTop}, {0, 24, kTop}}, {6, 12}},
      {"tail", {level, level}, {{0, 8, kTop}, {0, 20, kCorner}, {1, 21, kCorner}}, {8, 21}},
      {"retrace", {Polyline({{0, 60}, {60, 70}, {0, 80}}, 5)}, {{0, 12, kCorner}}, {}},
      {"loop", {Arc(50, 30, 30, 30, 90, 480, 5)}, {{0, 19, kCorner}}, {}},
  };
  // A copy of each case, because pruning removes points from the list it is given.
  for (auto c : cases) {
    PruneOverSegments(LineOf(c.ink), c.points);
    EXPECT_EQ(Places(c.points), c.kept) << c.what;
  }
}

// Along the base line of a core zone 80 high, to x = 64 and back to 24; a hump 50 high to x = 74,
// back along the base line to 58, up 84 and away to the right above the zone. Cuts at the ends of
// the legs fall at points 8, 16, 26, 34 and 40.
LineInk RetracedStroke() {
  Trace trace;
  const auto leg = [&](int steps, int dx, int dy) {
    for (int i = 0; i < steps; ++i) {
      const Point last = trace.back();
      trace.push_back({static_cast<uint16_t>(last.x + dx), static_cast<uint16_t>(last.y + dy)});
    }
  };
  // Each leg goes on from the last point, so the trace needs one to begin with. As this is point
  // 0, a leg ends at the sum of the steps so far.
  trace.push_back({0, 100});
  leg(8, 8, 0);    // to 8
  leg(8, -5, 0);   // to 16
  leg(5, 5, -10);  // to 26, over the top at 21
  leg(5, 5, 10);
  leg(8, -2, 0);   // to 34
  leg(6, 0, -14);  // to 40
  leg(10, 8, 0);
  LineInk line = LineOf({trace});
  // Replaces the zone set by LineOf. With a core of 80 the hump of 50 counts as low, and the climb
  // of 84 does not.
  line.baseline = {.upperLine = 20, .baseLine = 100};
  return line;
}

TEST(Pruning, WeighsARetraceAgainstTheNextCutThatIsLeft) {
  // By the rule as written below, 34 stays because the hump, 50 high, is not less than half the
  // lowest y of 100, and 40 stays because the piece before it is higher than the core.
  SegPoints points = {
      {0, 8, kCorner}, {0, 16, kCorner}, {0, 26, kCorner}, {0, 34, kCorner}, {0, 40, kCorner}};
  // 26 goes, the flat piece after it lying within the hump; 16, on the way back over the first
  // leg, then goes because the cut after it is 34, at x = 58 within the first leg (26 lay at 74).
  // 8 goes for the way back.
  PruneOverSegments(RetracedStroke(), points);
  EXPECT_EQ(Places(points), (Numbers{34, 40}));
}

// The first pruning rule read word for word: the stroke's cuts from the last to the first, each
// deleted from the list where it stands.
void RetracesAsWritten(const LineInk& line, SegPoints& list) {
  const int core = line.baseline.baseLine - line.baseline.upperLine;
  // Carried from stroke to stroke, so it is the greatest y of the strokes read so far, without
  // those still to come.
  int lowest = 0;
  for (int s = 0; s < line.StrokeCount(); ++s) {
    const std::vector<Point>& p = line.strokes[s].points;
    // Collected afresh for each stroke, since deletions in earlier strokes have shifted the list.
    std::vector<int> positions;
    for (int k = 0; k < std::ssize(list); ++k) {
      if (list[k].strokeIdx == s) positions.push_back(k);
    }
    std::vector<RectHcr> pieces;
    const auto addPiece = [&](int from, int to) {
      RectHcr box{.MinX = p[from].x, .MaxX = p[from].x, .MinY = p[from].y, .MaxY = p[from].y};
      for (int i = from; i <= to; ++i) {
        box = {.MinX = std::min<int>(box.MinX, p[i].x),
               .MaxX = std::max<int>(box.MaxX, p[i].x),
               .MinY = std::min<int>(box.MinY, p[i].y),
               .MaxY = std::max<int>(box.MaxY, p[i].y)};
      }
      pieces.push_back(box);
      lowest = std::max(lowest, box.MaxY);
    };
    // Neighbouring pieces share the point of the cut, and there is one piece more than there are
    // cuts. Piece n ends at cut n. The boxes are not joined again when a cut between them goes.
    int from = 0;
    for (const int k : positions) {
      addPiece(from, list[k].pointIdx);
      from = list[k].pointIdx;
    }
    addPiece(from, static_cast<int>(p.size()) - 1);

    for (int n = std::ssize(positions) - 1; n >= 0; --n) {
      const int k = positions[n];  // only later entries have gone
      // Only the first 32 entries of the list can go, and cuts that carry one of these type bits
      // are kept.
      if (k > 31 || (list[k].pointType & (0x2 | 0x4 | 0x10 | 0x80)) != 0) continue;
      const RectHcr& a = pieces[n];
      const int x = p[list[k].pointIdx].x;
      for (int m = 0; m < std::ssize(pieces); ++m) {
        const RectHcr& b = pieces[m];
        const int commonLeft = std::max(a.MinX, b.MinX);
        const int commonRight = std::min(a.MaxX, b.MaxX);
        const int covered = std::max(a.MaxX, b.MaxX) - std::min(a.MinX, b.MinX);
        const bool contains =
            (a.MinX <= b.MinX && b.MaxX <= a.MaxX) || (b.MinX <= a.MinX && a.MaxX <= b.MaxX);
        // Without containment, the shared width must exceed 80 percent of the joint width. Spans 0
        // to 95 and 5 to 100 share 90 of 100 and pass; 0 to 85 and 15 to 100 share 70 and do not.
        const bool overlaps = contains || commonRight - commonLeft > 0.8 * covered;
        // The other piece must also end near the base line, within half of its own height. A flat
        // piece therefore has to lie exactly on it.
        const bool low = a.MaxY - a.MinY < core && b.MaxY - b.MinY < core &&
                         b.MaxY - b.MinY < lowest / 2 &&
                         std::abs(b.MaxY - line.baseline.baseLine) <= (b.MaxY - b.MinY) / 2;
        // A later piece needs no more than overlap and low height. An earlier one counts only if
        // the cut lies in the shared span and the next entry left in the list is not further right
        // than both. That entry may belong to another stroke, and without one the cut stays.
        const bool within =
            m > n || (commonLeft <= x && x <= commonRight && k + 1 < std::ssize(list) &&
                      list[k + 1].In(line).x <= std::max(a.MaxX, b.MaxX));
        if (m != n && overlaps && low && within) {
          list.erase(list.begin() + k);
          // Entry k is now another cut, so a second match would delete the wrong one.
          break;
        }
      }
    }
  }
}

// Low strokes that often double back along the base line, cut at about a third of their points.
std::pair<LineInk, SegPoints> CutScribble(std::mt19937& random) {
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  constexpr uint16_t kTypes[] = {kBottom, kCorner, kTop, kLoopStart, kLeftTurn, kBetweenCrossings};
  std::vector<Trace> traces(1 + below(4));
  for (Trace& trace : traces) {
    // The zone is 40 high, so a rise of 45 also yields some pieces that are too tall for the rule,
    // and the other two none.
    const int rise = std::array{3, 12, 45}[below(3)];
    trace = Dot(below(200), 80 - below(rise));
    int dx = 1 + below(6);
    for (int left = 1 + below(60); left > 0; --left) {
      if (below(6) == 0) dx = -dx;
      // Going left could pass below 0, which would wrap to a large number in 16 bits.
      trace.push_back({static_cast<uint16_t>(std::max(trace.back().x + dx, 0)),
                       static_cast<uint16_t>(80 - below(rise))});
    }
  }
  const LineInk line = LineOf(traces);
  SegPoints points;
  for (int s = 0; s < line.StrokeCount(); ++s) {
    // Strokes and points are visited in order, so the list comes out sorted as the rules expect
    // it.
    for (int i = 0; i < line.strokes[s].PointCount(); ++i) {
      if (below(3) == 0) points.push_back({s, i, kTypes[below(std::size(kTypes))]});
    }
  }
  return {line, points};
}

TEST(Pruning, DropsRetracedCutsAsTheRuleReads) {
  std::mt19937 random(19);
  int dropped = 0;
  for (int round = 0; round < 4000; ++round) {
    auto [line, points] = CutScribble(random);
    SegPoints expected = points;
    RetracesAsWritten(line, expected);
    dropped += static_cast<int>(points.size() - expected.size());
    PruneRetraces(line, points);
    ASSERT_EQ(points, expected) << round;
  }
  // Two lists that never lose a cut would agree as well, so this makes sure that the rule was put
  // to work.
  EXPECT_GT(dropped, 10000);
}

TEST(Segment, OnlyListsCutsWhenNothingIsDelayed) {
  LineInk line = LineOf({Dot(0, 0), Zigzag(2), {{90, 0}, {91, 0}}});
  const StrokePointList before = line.Pairs();
  Numbers segList;
  ASSERT_EQ(Segment(line, segList), 0);
  EXPECT_EQ(line.Pairs(), before);
  // Points are counted from 0 over the whole line. Negative entries are cuts within a stroke, and
  // 33 and 35 are the last points of the zigzag and of the final stroke.
  EXPECT_EQ(segList, (Numbers{0, 1, -9, -18, -25, 33, 34, 35}));
}

TEST(Segment, KeepsAMarkThatWasWrittenInOrder) {
  // The speck at x = 55 lies over the end of the zigzag, which reaches x = 64, so its place after
  // that stroke is already right. Its delayed flag is cleared in the end.
  LineInk line = LineOf({Zigzag(2), Speck(55)}, {kLateDot});
  const StrokePointList before = line.Pairs();
  Numbers segList;
  ASSERT_EQ(Segment(line, segList), 0);
  EXPECT_EQ(line.Pairs(), before);
  EXPECT_EQ(segList, (Numbers{-7, -16, -23, 32, 34}));
  EXPECT_FALSE(line.strokes[1].Has(kStrokeDelayedMark));
}

TEST(Segment, MovesLateMarksToTheirLetters) {
  const Trace cup = Polyline({{45, 40}, {45, 80}, {75, 80}}, 20);
  // Each goes before the piece that it crosses or lies nearest to, an umlaut from left to right.
  EXPECT_EQ(SourcesAfterSegment(LineOf(
                {Stem(0), Stem(60, 0), Stem(120), Stem(180), Line(45, 32, 75, 32)}, {kLate})),
            (Numbers{0, 4, 1, 2, 3}));
  EXPECT_EQ(SourcesAfterSegment(LineOf({Stem(0), Stem(60), Stem(120), Speck(57)}, {kLateDot})),
            (Numbers{0, 3, 1, 2}));
  // The right dot, stroke 4, is written first, so 5 before 4 shows that x decides and not the time
  // of writing.
  EXPECT_EQ(SourcesAfterSegment(LineOf({Stem(0), cup, Stem(120), Stem(180), Speck(70), Speck(60)},
                                       {kLateDot, kLateDot})),
            (Numbers{0, 5, 4, 1, 2, 3}));
}

TEST(Segment, PlacesAPieceWithinAStrokeThatWasAlreadyCut) {
  LineInk line = LineOf({Zigzag(6), Speck(70)}, {kLateDot});
  line.strokes[0].piecePos = 512;
  Numbers segList;
  ASSERT_EQ(Segment(line, segList), 0);
  // The zigzag is split in two, with the speck between its halves. Both halves keep the point of
  // the cut, so no step of the ink is lost.
  ASSERT_EQ(line.StrokeCount(), 3);
  EXPECT_EQ(line.strokes[0].points.back(), line.strokes[2].points.front());
  EXPECT_EQ(line.strokes[0].piecePos, 512);
  // The second half starts at its share of 512 along the 97 points, in whole numbers. A first half
  // of 33 points would give 512 + 32 * 512 / 97 = 680.
  EXPECT_EQ(line.strokes[2].piecePos, 512 + (line.strokes[0].PointCount() - 1) * 512 / 97);
}

TEST(Segment, FailsAboveFourHundredPieces) {
  // 210 teeth have 419 turns between them and so about 420 pieces. On failure the line keeps its
  // two strokes, unsplit.
  LineInk line = LineOf({Zigzag(210), Speck(70)}, {kLateDot});
  Numbers segList;
  EXPECT_EQ(Segment(line, segList), 63);
  EXPECT_EQ(Recorded(), Error(14, "OverSegForHMM::Segment"));
  EXPECT_EQ(line.StrokeCount(), 2);
}

LineInk Scribble(std::mt19937& random) {
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  // The small reaches give dense ink with many crossings and repeated points, the last one jumps
  // over nearly the whole range. The sum is clamped as an int before it is narrowed, so it cannot
  // wrap.
  const int reach = std::array{2, 6, 12, 30000}[below(4)];
  const auto wander = [&](int from) {
    return static_cast<uint16_t>(
        std::clamp(from + below(2 * reach + 1) - reach, 0, kMaxCoordinate));
  };
  std::vector<Trace> traces(1 + below(8));
  std::vector<uint16_t> types;
  for (Trace& trace : traces) {
    trace = Dot(below(150), below(100));
    for (int left = below(2) ? below(5) : below(45); left > 0; --left) {
      trace.push_back({wander(trace.back().x + 1), wander(trace.back().y)});
    }
    // Any mix of the seven lowest type bits, including mixes that real ink may not have.
    types.push_back(static_cast<uint16_t>(below(0x80)));
  }
  LineInk line = LineOf(traces, types);
  // One line in eight gets a zone at random, which may be empty or upside down.
  if (below(8) == 0) line.baseline = {.upperLine = below(99), .baseLine = below(99)};
  return line;
}

// The source and the two ends of every step.
std::vector<std::array<int, 5>> SortedSteps(const LineInk& line) {
  std::vector<std::array<int, 5>> steps;
  for (const LineStroke& stroke : line.strokes) {
    const std::vector<Point>& p = stroke.points;
    // A lone point has no step, so it is entered with -1 for the missing end, a value that no
    // coordinate takes.
    if (p.size() == 1) steps.push_back({stroke.srcStrokeIdx, p[0].x, p[0].y, -1, -1});
    for (size_t i = 1; i < p.size(); ++i) {
      steps.push_back({stroke.srcStrokeIdx, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y});
    }
  }
  // Sorting removes the order of the strokes. Comparing steps and not points lets a split pass,
  // since the point it repeats adds no step.
  std::ranges::sort(steps);
  return steps;
}

TEST(Segment, LosesNoInkOfAnyScribble) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    LineInk line = Scribble(random);
    const auto before = SortedSteps(line);
    Numbers segList;
    ASSERT_EQ(Segment(line, segList), 0) << round;
    ASSERT_EQ(SortedSteps(line), before) << round;
    // Sorted by size alone, as the sign only tells cuts from ends.
    ASSERT_TRUE(std::ranges::is_sorted(segList, {}, [](int entry) { return std::abs(entry); }));
    // The pairs are the points, one end mark for each stroke and one for the ink, so this is the
    // number of the last point. For 36 points in 3 strokes it is 40 - 3 - 2 = 35.
    ASSERT_EQ(segList.back(), line.PairCount() - line.StrokeCount() - 2) << round;
  }
}

}  // namespace
}  // namespace HWR::OverSegForHMM
