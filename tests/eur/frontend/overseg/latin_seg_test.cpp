/*
 * Checks how a mark written late, such as a dot, a bar or a hat, is recognised and placed among
 * the pieces before it. A Scene turns traces into pieces, and its Place method offers the last
 * piece as the mark to the scoring rules, which write into the scores of a Placement. Score i
 * stands for the place before piece i, and the last score for the place behind all earlier pieces.
 * The shape and hat tests need no scores, and one of them compares ClassifyHat with a second,
 * plain reading of its rules on random marks.
 */
#include <gtest/gtest.h>

#include <random>

#include "eur/frontend/overseg/delayed/insert_scores.h"
#include "eur/frontend/overseg/delayed/reorder.h"
#include "eur/frontend/overseg/delayed/shape_tests.h"
#include "support/ink_builder.h"
#include "support/last_error.h"

namespace HWR::LatinSeg {
namespace {

using namespace orla::test;
using Scores = std::vector<int>;

// Heights grow downwards, so the upper line has the smaller y. The core is 40 high, which makes a
// quarter of it 10 and its middle y = 60.
constexpr stBaselineHcr kZone{.upperLine = 40, .baseLine = 80};

// Each trace is a piece, of a new stroke unless it starts where the last one ended. The last trace
// is the mark, and the others are in order.
struct Scene {
  // The ink must hold at least one trace, because the last piece gets the mark type. The loop
  // reads the member traces, as the argument has been moved from by then.
  explicit Scene(std::vector<Trace> ink, uint16_t markType = 0) : traces(std::move(ink)) {
    for (const Trace& trace : traces) {
      Piece piece{.points = trace};
      if (!pieces.empty()) {
        // Adds 0 when the piece carries on from the one before and 1 when the pen was lifted, so
        // pieces cut from one stroke share a number.
        piece.strokeIdx = pieces.back().strokeIdx + !piece.StartsAtEndOf(pieces.back());
      }
      pieces.push_back(piece);
    }
    pieces.back().strokeType = markType;
  }

  // The Placement looks at the pieces of this Scene instead of holding its own, so the Scene has
  // to outlive it.
  Placement Place() const {
    const Pieces all = pieces;
    return {all, all.first(all.size() - 1), all.last(1), kZone};
  }

  std::vector<Trace> traces;
  std::vector<Piece> pieces;
};

Trace Stem(int x) { return Line(x, 0, x, 80, 5); }
// Runs slantwise through the core zone and is 30 wide, so the centre of Body(50) is at x = 65.
Trace Body(int left) { return Line(left, 40, left + 30, 80, 5); }

TEST(ShapeTests, FindLoopsAndDownStrokes) {
  EXPECT_FALSE(LoopDetection(Trace{{0, 0}, {9, 0}, {0, 0}}));
  // The ends lie 5 apart here, and the square root of 26 apart in the next trace, which is
  // refused. The first trace only goes out and back along one line.
  EXPECT_TRUE(LoopDetection(Trace{{0, 0}, {9, 0}, {9, 9}, {3, 4}}));
  EXPECT_FALSE(LoopDetection(Trace{{0, 0}, {9, 0}, {9, 9}, {1, 5}}));
  // A short rise at the start does no harm, while in the next trace a drift of 4 to the left does,
  // although it falls all the way.
  EXPECT_TRUE(IsDownStroke(Trace{{9, 5}, {9, 0}, {9, 9}, {9, 20}}));
  EXPECT_FALSE(IsDownStroke(Trace{{9, 0}, {9, 5}, {5, 9}, {5, 20}}));
}

TEST(ShapeTests, FindPairsOfDotsAndOverlaps) {
  auto line = eur::LineInk::FromPairs(
      MakeInk({Body(0), Line(5, 20, 7, 20), Dot(25, 20), Line(30, 20, 50, 20)}));
  line.baseline = kZone;
  // Only stroke 1 begins a pair, with the dot at x = 25. Stroke 2 is followed by a bar 20 wide.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TwoPointDetc(line, i), i == 1) << i;

  EXPECT_EQ(IsStrOvlp(line, 1), 0);
  // Without this type the same stroke gave 0 just above, so the overlap counts only for strokes
  // marked as written back.
  line.strokes[1].strokeType = line.strokes[3].strokeType = kStrokeWrittenBack;
  EXPECT_EQ(IsStrOvlp(line, 1), 2);
  EXPECT_EQ(IsStrOvlp(line, 3), 0);  // it only touches
  // The strokes are numbered 0 to 3, so 4 is one past the end, which is recorded as an error.
  EXPECT_FALSE(IsStrOvlp(line, 4));
  EXPECT_EQ(Recorded(), Error(1, "LatinSeg::IsStrOvlp"));
}

TEST(Hats, AreToldApartByTheirLean) {
  // A left slant rises to the right, for y grows downwards. For two separate pieces the centres
  // must be less than a quarter of the core apart, here 10: centres 10 and 20 fail, while 11 and
  // 20 pass.
  const struct {
    std::vector<Trace> ink;
    Hat::Kind kind;
  } cases[] = {
      {{Line(0, 30, 20, 10)}, Hat::kLeftSlant},
      {{Line(0, 10, 20, 30)}, Hat::kRightSlant},
      {{Polyline({{0, 30}, {10, 10}, {20, 32}})}, Hat::kRightSlant},  // a slant wins over an arch
      {{Polyline({{0, 60}, {10, 30}, {20, 60}})}, Hat::kArch},
      {{Line(0, 30, 8, 10), Line(9, 10, 17, 30)}, Hat::kArch},
      {{Line(0, 30, 21, 10), Line(15, 10, 25, 30)}, Hat::kNone},  // centres 10 and 20
      {{Line(1, 30, 21, 10), Line(15, 10, 25, 30)}, Hat::kArch},  // 11 and 20
      {{Line(0, 30, 8, 20), Line(8, 20, 17, 10)}, Hat::kLeftSlant},
      {{Line(0, 20, 30, 20)}, Hat::kNone},
      // In a connected mark, a level or upright piece leans either way.
      {{Line(10, 10, 5, 15), Line(5, 15, 5, 25)}, Hat::kLeftSlant},
      {{Line(10, 10, 5, 15), Line(5, 15, 15, 15)}, Hat::kLeftSlant},
      {{Line(0, 10, 5, 15), Line(5, 15, 15, 15)}, Hat::kRightSlant},
      {{Line(0, 10, 5, 15), Line(5, 15, 5, 25), Line(5, 25, 10, 30)}, Hat::kRightSlant},
      {{Line(0, 10, 5, 15), Line(5, 15, 15, 10)}, Hat::kArch},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyHat(Scene(c.ink).pieces, kZone).kind, c.kind);
}

// The kinds of accent, read rule by rule as they are written down.
Hat::Kind PlainHatKind(const std::vector<Trace>& mark, const stBaselineHcr& zone) {
  const int core = zone.CoreHeight();
  // The comparisons let equality through, so a level or upright piece passes both this test and
  // the next. The strict forms further down refuse such a piece in both directions.
  const auto opposite = [](Point f, Point l) {
    return (f.y <= l.y && f.x >= l.x) || (f.y >= l.y && f.x <= l.x);
  };
  const auto same = [](Point f, Point l) {
    return (f.y <= l.y && f.x <= l.x) || (f.y >= l.y && f.x >= l.x);
  };
  const auto strictlyOpposite = [](Point f, Point l) {
    return (f.y < l.y && f.x > l.x) || (f.y > l.y && f.x < l.x);
  };
  const auto strictlySame = [](Point f, Point l) {
    return (f.y < l.y && f.x < l.x) || (f.y > l.y && f.x > l.x);
  };
  if (mark.size() == 1) {
    const Trace& t = mark[0];
    const RectHcr box = BoxOf(t);
    const Point f = t.front();
    const Point l = t.back();
    const int w = box.MaxX - box.MinX;
    const int h = box.MaxY - box.MinY;
    const int n = static_cast<int>(t.size());
    // Holds when the whole mark lies above the middle of the zone. It also keeps arches from being
    // taken for slants: the arch from (0, 60) over (10, 30) to (20, 60) has level ends, which pass
    // as opposite, but its bottom at 60 is not above 60.
    const bool high = box.MaxY < (zone.upperLine + zone.baseLine) / 2;
    // How far the trace bulges out beyond both of its ends on the left. The next value is the same
    // on the right.
    const int toLeft = std::min(f.x, l.x) - box.MinX;
    const int toRight = box.MaxX - std::max(f.x, l.x);
    if (high && h >= 3 && n >= 4 && std::max(w, h) >= 5 && opposite(f, l) && toLeft <= 4 &&
        toRight <= 4) {
      return Hat::kLeftSlant;
    }
    // Stricter than the left slant: at least 5 points instead of 4, a size of 9 instead of 5, and
    // ends that differ in both x and y.
    if (high && h > 2 && n > 4 && std::max(w, h) >= 9 &&
        ((f.y < l.y && f.x < l.x && toLeft < 5 && toRight < 5) ||
         (f.y > l.y && f.x > l.x && toLeft <= 4 && toRight <= 4))) {
      return Hat::kRightSlant;
    }
    Point top = t.front();
    for (const Point p : t) {
      // The strict comparison keeps the first of several points at the same height.
      if (p.y < top.y) top = p;
    }
    // The top must lie within about an eighth of the width from the middle. With a width of 20 the
    // limit is 20 / 4 = 5 for twice the distance, so 2 passes and 3 does not.
    const bool arch = h > core / 4 && n > 4 && w >= 9 && box.MinY < zone.upperLine &&
                      2 * std::abs(top.x - (box.MinX + box.MaxX) / 2) < w / 4 &&
                      std::abs(f.y - l.y) <= h / 2;
    return arch ? Hat::kArch : Hat::kNone;
  }
  bool connected = true;
  // One pen lift anywhere sends the mark on to the rule for two separate pieces.
  for (size_t k = 1; k < mark.size(); ++k) connected &= mark[k].front() == mark[k - 1].back();
  if (connected) {
    int n = 0;
    int width = 0;
    int bottom = 0;
    bool allOpposite = true;
    bool allSame = true;
    for (const Trace& t : mark) {
      const RectHcr box = BoxOf(t);
      // A point shared by two connected pieces is counted in both of them.
      n += static_cast<int>(t.size());
      width += box.MaxX - box.MinX;
      // This is the y of the lowest point and not a height, and the arch rule below compares it as
      // such.
      bottom = std::max<int>(bottom, box.MaxY);
      allOpposite &= opposite(t.front(), t.back());
      allSame &= same(t.front(), t.back());
    }
    // Comes before the right slant, so a chain of nothing but level pieces, which passes both
    // tests, is a left slant if it is long enough.
    if (n >= 4 && width >= 5 && allOpposite) return Hat::kLeftSlant;
    if (n > 4 && width > 8 && allSame) return Hat::kRightSlant;
    if (n > 4 && width > 8 && bottom > core / 4 && zone.upperLine > 0 &&
        std::abs(mark.front().front().y - mark.back().back().y) <= bottom / 2) {
      return Hat::kArch;
    }
    return Hat::kNone;
  }
  if (mark.size() != 2) return Hat::kNone;
  const RectHcr a = BoxOf(mark[0]);
  const RectHcr b = BoxOf(mark[1]);
  // The first piece has to rise and the second to fall when drawn from left to right. Lines over x
  // = 0 to 8 and 9 to 17 have their centres at 4 and 13, and 9 is below a quarter of a core of 40.
  const bool arch = strictlyOpposite(mark[0].front(), mark[0].back()) &&
                    strictlySame(mark[1].front(), mark[1].back()) &&
                    std::max(a.MaxX - a.MinX, a.MaxY - a.MinY) >= 5 &&
                    std::max(b.MaxX - b.MinX, b.MaxY - b.MinY) >= 5 &&
                    std::abs(mark[0].front().y - mark[1].back().y) <=
                        std::max(a.MaxY - a.MinY, b.MaxY - b.MinY) / 2 &&
                    std::abs((a.MinX + a.MaxX) / 2 - (b.MinX + b.MaxX) / 2) < core / 4;
  return arch ? Hat::kArch : Hat::kNone;
}

TEST(Hats, AreToldApartAsTheRulesRead) {
  // The seed repeats the marks with the same library only, as the standard leaves open how the
  // distribution draws its numbers.
  std::mt19937 random(24);
  const auto draw = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 20000; ++round) {
    // The base line is kept below the upper line, so the core is at least 1 high. An upper line of
    // 0 does occur, and the rule for connected arches treats it apart.
    const stBaselineHcr zone{.upperLine = draw(0, 40), .baseLine = draw(41, 90)};
    std::vector<Trace> mark(draw(1, 3));
    for (size_t k = 0; k < mark.size(); ++k) {
      // Two in three later pieces start on the last point of the one before. Random starting
      // points would hardly ever give a connected mark.
      const bool joins = k > 0 && draw(0, 2) > 0;
      Trace& t = mark[k];
      const auto at = [](int x, int y) { return Point{uint16_t(x), uint16_t(y)}; };
      t.push_back(joins ? mark[k - 1].back() : at(draw(0, 30), draw(0, 60)));
      for (int n = draw(1, 6); n > 0; --n) {
        t.push_back(at(std::clamp(t.back().x + draw(-8, 8), 0, 60),
                       std::clamp(t.back().y + draw(-8, 8), 0, 90)));
      }
    }
    // The zone is passed on its own, because kZone serves only Place.
    EXPECT_EQ(ClassifyHat(Scene(mark).pieces, zone).kind, PlainHatKind(mark, zone))
        << testing::PrintToString(mark);
  }
}

// The answer is 1 when the dot stands alone and 2 when the next piece belongs to it. Both width
// and distance count: a piece 6 wide still joins from 4 away, but one 7 wide does not.
TEST(Marks, PassOverADotBesideThatIsFarApartInWidth) {
  const struct {
    Trace dot;
    Trace next;
    int size;
  } cases[] = {
      {Line(20, 20, 21, 20), Line(9, 20, 16, 20), 1},   // widths 1 and 7, 4 apart
      {Line(20, 20, 21, 20), Line(10, 20, 17, 20), 2},  // only 3 apart
      {Line(20, 20, 21, 20), Line(10, 20, 16, 20), 2},  // widths 1 and 6
      {Dot(20, 20), Line(17, 20, 18, 20), 1},           // widths 0 and 1, 2 apart
      {Line(20, 20, 21, 20), Line(0, 20, 13, 20), 1},   // widths 1 and 13, 7 apart
      {Line(20, 20, 21, 20), Line(1, 20, 14, 20), 2},   // only 6 apart
  };
  for (const auto& c : cases) {
    Scene scene({Body(0), c.dot, c.next});
    // Scene gives a type to the last piece only, so both dots are marked by hand.
    scene.pieces[1].strokeType = kStrokeDelayedMark | kStrokeTiny;
    scene.pieces[2].strokeType = kStrokeDelayedMark | kStrokeTiny;
    const Pieces pieces = scene.pieces;
    EXPECT_EQ(SuccPointDetec(pieces, pieces.first(1), kZone, 1), c.size)
        << testing::PrintToString(c.next);
  }
}

TEST(Recheck, LeavesAPairOfDotsInPlaceWhenTheirCentresLieClose) {
  // A low bar, and then a loop that would show a later letter if the dots were not a pair over it.
  const struct {
    Trace dot;
    bool delayed;
  } cases[] = {
      {Line(0, 20, 21, 20), true},  // centres 10 and 31, more than half the core height apart
      {Line(1, 20, 21, 20), false},
  };
  for (const auto& c : cases) {
    Scene scene({Line(0, 70, 40, 70), Circle(26, 68, 4), c.dot, Line(26, 20, 36, 20)});
    scene.pieces[2].strokeType = kStrokeDelayedMark;
    OverSegForHMM::RecheckDelayedPieces(scene.pieces, kZone);
    // The recheck changes the pieces in place. A cleared flag means that the dot stays where it
    // was written: centres 11 and 31 are 20 apart, exactly half the core, whereas 10 and 31 are 21
    // apart.
    EXPECT_EQ(scene.pieces[2].IsDelayed(), c.delayed) << testing::PrintToString(c.dot.front());
  }
}

TEST(InsertScores, GoWhereEachRuleSeesTheMark) {
  // These lambdas bring the rules to the one signature of the table. They capture nothing, so they
  // convert to plain function pointers.
  const auto xOrder = [](Placement& place) { XOrderInsert(place, {}); };
  const auto cross = [](Placement& place) { CrossScore(place); };
  const auto loop = [](Placement& place) {
    // A score set beforehand shows that the rule leaves other places alone. In the next test it
    // also shows that the rule adds: 5 becomes 45.
    place.scores[0] = 5;
    LoopScoreLongPoint(place);
  };
  // The bar gives its stems 50, 50 / 2 and 50 / 3 = 16 in whole numbers, and nothing to the
  // fourth. In the order rule a dot at x = 65, right on the centre of Body(50), already counts as
  // behind it.
  const struct {
    void (*rule)(Placement&);
    std::vector<Trace> ink;
    Scores scores;
  } cases[] = {
      {cross, {Stem(20), Stem(40), Stem(60), Stem(79), Line(0, 32, 80, 32)}, {50, 25, 16, 0, 0}},
      {xOrder, {Body(0), Body(50), Dot(55, 20)}, {0, 30, 0}},
      {xOrder, {Body(0), Body(50), Dot(65, 20)}, {0, 0, 30}},
      {xOrder, {Body(0), Body(50), Body(100), Line(60, 70, 70, 70)}, {0, 30, 0, 0}},
      {OverlapScore, {Body(0), Body(50), Line(40, 20, 60, 20, 5)}, {0, 18, 0}},
      {NearestPieceScore, {Body(0), Body(50), Dot(60, 20)}, {0, 10, 0}},
      {XOverlapScore, {Body(0), Body(50), Line(55, 20, 65, 20)}, {0, 40, 0}},
      {loop, {Body(0), Circle(60, 60, 15), Line(55, 20, 65, 20)}, {5, 40, 0}},
  };
  for (const auto& c : cases) {
    const Scene scene(c.ink);
    Placement place = scene.Place();
    c.rule(place);
    EXPECT_EQ(place.scores, c.scores);
  }
}

TEST(InsertScores, FindLoopsNearTheMarkByItsWholeCentre) {
  constexpr stBaselineHcr kLowZone{.upperLine = 40, .baseLine = 60};
  // The box runs from 16 to 24, so its centre is at x = 20.
  const Trace loop = Polyline({{16, 50}, {24, 50}, {24, 58}, {16, 58}, {16, 50}});
  const struct {
    Trace mark;
    Scores scores;
  } cases[] = {
      {Line(0, 20, 21, 20), {5, 0}},    // centre 10 against 20: not nearer than 10
      {Line(1, 20, 21, 20), {45, 0}},   // centre 11
      {Line(6, 20, 7, 20), {45, 0}},    // the loop starts 10 right of the mark
      {Line(5, 20, 7, 20), {5, 0}},     // 11 right
      {Line(20, 20, 30, 20), {45, 0}},  // over the loop
  };
  for (const auto& c : cases) {
    const Scene scene({loop, c.mark});
    const Pieces all = scene.pieces;
    // Built by hand, since Place would bring in kZone in place of the lower zone.
    Placement place(all, all.first(1), all.last(1), kLowZone);
    place.scores[0] = 5;
    LoopScoreLongPoint(place);
    EXPECT_EQ(place.scores, c.scores) << testing::PrintToString(c.mark.front());
  }
}

TEST(InsertScores, FindTheNearestPieceByWholeCentres) {
  // The centres are at x = 0 and 20 here, and at y = 10 and 50 for the pair below. Halving drops
  // the remainder, so a mark from 10 to 11 has its centre at 10, just as far from both.
  const Trace left = Line(0, 60, 0, 70), right = Line(20, 60, 20, 70);
  const Trace high = Line(10, 0, 10, 20), low = Line(10, 40, 10, 60);
  const struct {
    std::vector<Trace> ink;
    Scores scores;
  } cases[] = {
      {{left, right, Line(10, 60, 11, 70)}, {10, 0, 0}},  // centre x 10: the first of equals
      {{left, right, Line(10, 60, 12, 70)}, {0, 10, 0}},  // centre x 11
      {{left, right, Line(9, 60, 10, 70)}, {10, 0, 0}},   // centre x 9
      {{high, low, Line(10, 30, 10, 31)}, {10, 0, 0}},    // centre y 30, 20 from both
      {{high, low, Line(10, 31, 10, 32)}, {0, 10, 0}},    // centre y 31
  };
  for (const auto& c : cases) {
    const Scene scene(c.ink);
    Placement place = scene.Place();
    NearestPieceScore(place);
    EXPECT_EQ(place.scores, c.scores) << testing::PrintToString(c.ink.back().front());
  }
}

TEST(InsertScores, PutADotAfterItsPartner) {
  Scene scene({Body(0), Dot(10, 20), Dot(20, 20)});
  scene.pieces[1].strokeType = kStrokeTiny;
  Placement place = scene.Place();
  // The mark itself has no type yet, so one tiny piece does not make a pair. All scores stay 0,
  // and Best then takes the last place.
  EXPECT_FALSE(TwoPointHatScore(place));
  EXPECT_EQ(place.Best(), 2);  // the later of equals

  // The Placement made above sees this change, because it looks at the pieces of the scene.
  scene.pieces[2].strokeType = kStrokeTiny;
  EXPECT_EQ(TwoPointHatScore(place), 1);
  EXPECT_EQ(place.scores, (Scores{0, 130, 0}));
  // The score stands at the partner, piece 1, and the final position is moved behind it.
  EXPECT_EQ(FixInsertPos(place, 1, 1), 2);
}

TEST(InsertScores, DoNotPartALetterFromItsTailOrLeadIn) {
  // The second line starts at (30, 80), where the body ends, so both are one stroke and place 1
  // would part them.
  const Scene tail({Body(0), Line(30, 80, 45, 70, 5), Body(70), Dot(35, 20)}, kStrokeTiny);
  Placement place = tail.Place();
  place.scores = {0, 70, 0, 0};
  EndStrokeSearch(place);
  EXPECT_EQ(place.scores, (Scores{0, 0, 80, 0}));  // and 10 for the start of a stroke
  // With a score of 5 already in the last place, 10 stays behind and only 60 moves on.
  place.scores = {0, 70, 0, 5};
  EndStrokeSearch(place);
  EXPECT_EQ(place.scores, (Scores{0, 10, 60, 5}));

  const Scene leadIn({Line(0, 80, 10, 40), Line(10, 40, 12, 80), Dot(10, 20)});
  // The rise and the fall meet at (10, 40) and form one stroke, so the position moves from 1,
  // between them, to 2.
  EXPECT_EQ(FixInsertPos(leadIn.Place(), 1, std::nullopt), 2);
}

}  // namespace
}  // namespace HWR::LatinSeg
