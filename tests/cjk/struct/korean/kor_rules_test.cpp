#include <gtest/gtest.h>

#include <array>

#include "cjk/struct/drawn_line.h"
#include "cjk/struct/stroke_geometry.h"

namespace orla::test {
namespace {

using namespace HWR;

// Neither range runs a symbol chain other than that of the digits.
constexpr uint16_t kHangul = kRangeCjkScript | kRangeHanja;
constexpr uint16_t kHangulAndDigits = kRangeCjkScript | kRangeDigits;

const Trace kStem = Line(150, 1000, 150, 1200);
const Trace kHook = Polyline({{10, 1020}, {100, 1020}, {60, 1150}});
const Trace kCorner = Polyline({{10, 1020}, {10, 1150}, {110, 1150}});
const Shape kRingAndStem = {Circle(60, 1100, 55), kStem};
const Shape kSmallRingAndStem = {Circle(60, 1100, 40), kStem};

struct Case {
  Drawn drawn;
  std::u16string_view expected;
};

void ExpectAlone(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases.data());
    EXPECT_EQ(DrawnLine({c.drawn}, kLangKorean, kHangul).Judge().Codes(0), c.expected);
  }
}

TEST(KoreanRules, DeferredSyllablesKeepTheirOrderAndTakeTheDistancesOfTheirNewRanks) {
  DrawnLine line({{u"기이시미비", kRingAndStem}}, kLangKorean, kHangul);
  EXPECT_EQ(line.Judge().Codes(0), u"이미비기시");
  const auto& dists = line.path.chars[0].dists;
  EXPECT_EQ(std::vector<int>(dists.begin(), dists.begin() + 5),
            (std::vector{1100, 1300, 1400, 1300, 1400}));
}

TEST(KoreanRules, DeferSyllablesThatTheStrokesContradict) {
  const Trace bar = Line(10, 1120, 190, 1120);
  const Trace ring = Circle(100, 1050, 40);
  const Trace foot = Polyline({{30, 1140}, {30, 1200}, {170, 1200}});
  ExpectAlone({
      {{u"기미", {kHook, kStem}}, u"기미"},
      {{u"기미", {kHook, Line(150, 1200, 150, 1000)}}, u"미기"},
      {{u"이으", {ring, bar}}, u"으이"},
      {{u"이아", {Circle(60, 1100, 40), kStem, Line(150, 1110, 190, 1110)}}, u"아이"},
      {{u"우은", {ring, bar, Line(100, 1120, 100, 1200)}}, u"우은"},
      {{u"우운은", {ring, bar, foot}}, u"은우운"},
      {{u"명면", {kCorner, kStem, foot}}, u"면명"},
      {{u"명면", {kCorner, kStem, Circle(100, 1220, 40)}}, u"명면"},
      {{u"년연", {ring, kStem, foot}}, u"연년"},
      {{u"년연", {kCorner, kStem, foot}}, u"년연"},
  });
}

// Twenty points that turn twice on the way, across or down.
Trace Zigzag(int x, int y, bool down = false) {
  Trace trace;
  int step = 0;
  for (const int v : {0, 2, 4, 9, 4, 3, 4, 5, 6, 7, 8, 9, 20, 9, 8, 7, 6, 5, 4, 3}) {
    trace.push_back(down ? Dot(x, y + 10 * v)[0] : Dot(x + 2 * v, y + 5 * step)[0]);
    ++step;
  }
  return trace;
}

// `count` points evenly from one end to the other.
Trace Steps(int count, int x0, int y0, int x1, int y1) {
  Trace trace;
  for (int i = 0; i < count; ++i) {
    trace.push_back(Dot(x0 + (x1 - x0) * i / (count - 1), y0 + (y1 - y0) * i / (count - 1))[0]);
  }
  return trace;
}

// Each row lies just on one side of a bound of the rule that it names.
TEST(KoreanRules, DeferASyllableOnlyPastTheBoundsOfItsRule) {
  const Trace upright = Line(10, 1000, 10, 1100);
  const Trace bar = Line(10, 1000, 110, 1000);
  const Trace corner = Polyline({{10, 1000}, {10, 1080}, {100, 1080}});
  const Trace foot = Polyline({{30, 1140}, {30, 1200}, {170, 1200}});
  const Trace rieul =
      Polyline({{10, 1020}, {100, 1020}, {100, 1100}, {10, 1100}, {10, 1180}, {100, 1180}});
  const Trace tall = Line(10, 1000, 10, 1200);
  const Trace dash = Line(60, 1100, 90, 1100);
  ExpectAlone({
      // The last stroke of 던 ends in its lower three fifths and reaches its foot.
      {{u"던미", {upright, Line(150, 1100, 150, 1040)}}, u"던미"},
      {{u"던미", {upright, Line(150, 1100, 150, 1039)}}, u"미던"},
      {{u"던미", {Line(10, 1000, 10, 1101), Line(150, 1100, 150, 1050)}}, u"미던"},
      // 토 has no slant that sets off from the right of its bar.
      {{u"토미", {bar, Line(71, 1000, 41, 1100)}}, u"미토"},
      {{u"토미", {bar, Line(70, 1000, 40, 1100)}}, u"토미"},
      {{u"토미", {bar, Line(71, 1000, 131, 1020)}}, u"토미"},
      {{u"토미", {bar, Line(71, 1000, 130, 1020)}}, u"미토"},
      // The middle bar of 논 is not drawn from the left end of a corner.
      {{u"논미", {corner, Line(10, 1110, 190, 1110), foot}}, u"미논"},
      {{u"논미", {Joined({corner, {{99, 1080}}}), Line(10, 1110, 190, 1110), foot}}, u"미논"},
      {{u"논미", {Joined({corner, {{98, 1080}}}), Line(10, 1110, 190, 1110), foot}}, u"논미"},
      {{u"논미", {corner, Line(10, 1110, 190, 1110)}}, u"논미"},
      {{u"논미", {corner, {{45, 1110}, {190, 1110}, {10, 1110}}, foot}}, u"미논"},
      {{u"논미", {corner, {{46, 1110}, {190, 1110}, {10, 1110}}, foot}}, u"논미"},
      {{u"논미", {corner, {{150, 1100}, {150, 1105}, {190, 1110}, {10, 1110}}, foot}}, u"미논"},
      {{u"논미", {corner, {{150, 1100}, {152, 1105}, {190, 1110}, {10, 1110}}, foot}}, u"논미"},
      {{u"논미", {corner, {{150, 1110}, {149, 1110}, {190, 1110}, {10, 1110}}, foot}}, u"미논"},
      {{u"논미", {corner, {{150, 1110}, {150, 1110}, {190, 1110}, {10, 1110}}, foot}}, u"논미"},
      // The stem of 러 does not start at its top.
      {{u"러미", {rieul, Line(150, 1000, 150, 1200)}}, u"미러"},
      {{u"러미", {rieul, {{150, 1040}, {150, 1000}, {150, 1200}}}}, u"러미"},
      {{u"러미", {rieul, {{150, 1039}, {150, 1000}, {150, 1200}}}}, u"미러"},
      {{u"러미", {rieul, Line(120, 1100, 140, 1100), Line(150, 1000, 150, 1200)}}, u"러미"},
      // The last stroke of 해 does not stay in the upper half at the right.
      {{u"해미", {tall, dash, Line(80, 1050, 110, 1050)}}, u"미해"},
      {{u"해미", {tall, dash, Line(80, 1099, 110, 1099)}}, u"미해"},
      {{u"해미", {tall, dash, Line(80, 1100, 110, 1100)}}, u"해미"},
      {{u"해미", {tall, dash, Line(80, 1100, 110, 1050)}}, u"해미"},
      {{u"해미", {tall, dash, Line(110, 1050, 81, 1050)}}, u"미해"},
      {{u"해미", {tall, dash, Line(110, 1050, 80, 1050)}}, u"해미"},
      {{u"해미", {tall, dash, Line(20, 1150, 40, 1150), Line(80, 1050, 110, 1050)}}, u"미해"},
      {{u"해미",
        {tall, dash, Line(20, 1150, 40, 1150), Line(20, 1170, 40, 1170),
         Line(80, 1050, 110, 1050)}},
       u"해미"},
  });
}

// The rules that the other tests reach only by chance, each on both sides of its bounds.
TEST(KoreanRules, DeferOtherSyllablesOnlyPastTheirBounds) {
  const Trace bar = Line(10, 1000, 110, 1000);
  const Trace stem = Line(150, 1000, 150, 1200);
  const Trace lowBar = Line(10, 1180, 190, 1180);
  const Trace siot = Line(60, 1000, 10, 1150);
  const Trace siotLeg = Line(40, 1080, 100, 1150);
  ExpectAlone({
      // The first stroke of 글 is no ring: it ends a fifth of its size or more from its start.
      {{u"글미", {{{10, 1000}, {110, 1000}, {110, 1100}, {10, 1019}}, lowBar}}, u"미글"},
      {{u"글미", {{{10, 1000}, {110, 1000}, {110, 1100}, {10, 1020}}, lowBar}}, u"글미"},
      // 도 has no zigzag from the right of its bar, unless a plain bar follows it.
      {{u"도미", {bar, Zigzag(80, 1000), Line(50, 1150, 50, 1200)}}, u"미도"},
      {{u"도미", {bar, Zigzag(80, 1000), lowBar}}, u"도미"},
      {{u"도미", {bar, Zigzag(80, 1000), Line(190, 1180, 10, 1180)}}, u"미도"},
      {{u"도미", {bar, Zigzag(70, 1000), Line(50, 1150, 50, 1200)}}, u"도미"},
      // 누 does not end running sideways over its last eleven points.
      {{u"누미", {bar, Steps(11, 100, 1150, 150, 1169)}}, u"미누"},
      {{u"누미", {bar, Steps(11, 100, 1150, 150, 1170)}}, u"누미"},
      {{u"누미", {bar, Steps(10, 100, 1150, 150, 1150)}}, u"누미"},
      // 긔 of two strokes begins with more than one turn across.
      {{u"긔미", {kHook, stem}}, u"미긔"},
      {{u"긔미", {Zigzag(10, 1000), stem}}, u"긔미"},
      {{u"긔미", {kHook, stem, Line(20, 1190, 100, 1190)}}, u"긔미"},
      // The stem of 지 does not turn up at its end.
      {{u"지미",
        {kHook, {{100, 1000}, {100, 1200}, {100, 1150}, {100, 1160}, {100, 1170}, {100, 1199}}}},
       u"미지"},
      {{u"지미",
        {kHook, {{100, 1000}, {100, 1200}, {100, 1150}, {100, 1160}, {100, 1170}, {100, 1200}}}},
       u"지미"},
      // The second stroke of 가 does not start left of a bar.
      {{u"가미", {bar, Line(9, 1000, 60, 1100), stem}}, u"미가"},
      {{u"가미", {bar, Line(10, 1000, 60, 1100), stem}}, u"가미"},
      // 바 does not begin with a bar.
      {{u"바미", {Line(10, 1000, 110, 1033), stem}}, u"미바"},
      {{u"바미", {Line(10, 1000, 109, 1033), stem}}, u"바미"},
      // The third stroke of 시 is a stem that starts at its top.
      {{u"시미", {siot, siotLeg, {{150, 1041}, {150, 1000}, {231, 1200}}}}, u"미시"},
      {{u"시미", {siot, siotLeg, {{150, 1040}, {150, 1000}, {231, 1200}}}}, u"시미"},
      {{u"시미", {siot, siotLeg, {{150, 1041}, {150, 1000}, {230, 1200}}}}, u"시미"},
      // 어 has at most one flat stroke.
      {{u"어미", {stem, Line(10, 1100, 80, 1100), Line(100, 1100, 170, 1119)}}, u"미어"},
      {{u"어미", {stem, Line(10, 1100, 80, 1100), Line(100, 1100, 170, 1120)}}, u"어미"},
      // 노 does not start sideways, nor with a wide first stroke above a bar.
      {{u"노미",
        {{{10, 1000}, {12, 1000}, {14, 1000}, {16, 1000}, {18, 1000}, {20, 1003}, {100, 1080}},
         Line(100, 1090, 100, 1200)}},
       u"미노"},
      {{u"노미",
        {{{10, 1000}, {12, 1000}, {14, 1000}, {16, 1000}, {18, 1000}, {20, 1004}, {100, 1080}},
         Line(100, 1090, 100, 1200)}},
       u"노미"},
      {{u"노미", {Polyline({{10, 1000}, {10, 1100}, {50, 1100}}), Line(10, 1110, 190, 1110), stem}},
       u"미노"},
      {{u"노미", {Polyline({{10, 1000}, {10, 1100}, {49, 1100}}), Line(10, 1110, 190, 1110), stem}},
       u"노미"},
      // The last stroke of 하 does not span it.
      {{u"하미", {bar, Line(60, 1010, 60, 1100), Line(39, 1150, 81, 1150)}}, u"미하"},
      {{u"하미", {bar, Line(60, 1010, 60, 1100), Line(40, 1150, 81, 1150)}}, u"하미"},
      {{u"하미", {bar, Line(60, 1010, 60, 1100), Line(39, 1150, 80, 1150)}}, u"하미"},
      // The first stroke of 안 is not flat.
      {{u"안미", {Line(10, 1000, 110, 1039), stem}}, u"미안"},
      {{u"안미", {Line(10, 1000, 110, 1040), stem}}, u"안미"},
      // 새 does not end with a bar and a straight stem.
      {{u"새미", {siot, siotLeg, Line(120, 1100, 160, 1115), Line(170, 1000, 170, 1200)}}, u"미새"},
      {{u"새미", {siot, siotLeg, Line(120, 1100, 160, 1116), Line(170, 1000, 170, 1200)}}, u"새미"},
      {{u"새미", {siot, siotLeg, Line(120, 1100, 160, 1100), Zigzag(170, 1000, true)}}, u"새미"},
  });
}

TEST(KoreanRules, TellSyllablesFromLettersDigitsAndMarks) {
  const Trace wide = Line(10, 1000, 150, 1000);
  ExpectAlone({
      {{u"2그", {kHook, Line(0, 1180, 190, 1180)}}, u"그2"},
      {{u"그르2", {Polyline({{10, 1000}, {150, 1000}, {10, 1200}, {190, 1200}})}}, u"2그르"},
      {{u"나4", {kCorner, Line(70, 1000, 70, 1200)}}, u"4나"},
      {{u"4니", {kCorner, kStem}}, u"니4"},
      {{u"4나", {kCorner, kStem, Line(148, 1100, 190, 1100)}}, u"나4"},
      {{u"4나", {kCorner, kStem, Line(147, 1100, 190, 1100)}}, u"4나"},
      {{u"Z=", {wide, Line(10, 1060, 150, 1060)}}, u"=Z"},
      {{u"!i", {Line(50, 1060, 50, 1200), Dot(50, 1000)}}, u"i!"},
      {{u"l/|1", {Line(60, 1000, 50, 1200)}}, u"1|/l"},
      {{u",- ", {Line(10, 1000, 190, 1010)}}, u" ,-"},
  });
}

TEST(KoreanRules, TwoPointsAreAColonUnlessTheyLieLikeASyllable) {
  const Shape stacked = {Dot(50, 1000), Dot(50, 1100)};
  ExpectAlone({
      {{u"므브", stacked}, u":므"},
      {{u"abcdefghjkpqrst", stacked}, u":abcdefghjkpqrs"},
      {{u"므브", {Dot(10, 1000), Dot(100, 1100)}}, u"므브"},
  });
}

TEST(KoreanRules, MarksGoByTheirPlaceInTheLine) {
  const auto judged = [](std::u16string codes, int y) {
    return DrawnLine({Boxed(), {codes, {Line(20, y, 20, y + 20)}}}, kLangKorean, kHangul)
        .Judge()
        .Codes(1);
  };
  EXPECT_EQ(judged(u"x,'", 1000), u"x',");
  EXPECT_EQ(judged(u"'x,", 1090), u",'x");
  EXPECT_EQ(judged(u"'x,", 1180), u"x,'");
}

TEST(KoreanRules, ASpeckEmptiesThePathWhenOnlyHangulIsAllowed) {
  const std::vector<Drawn> drawn = {Boxed(), {u"으", {Line(5, 1100, 7, 1102)}}, Boxed()};
  EXPECT_EQ(DrawnLine(drawn, kLangKorean, kRangeCjkScript).Judge().path.CharNum(), 0);
  EXPECT_EQ(DrawnLine(drawn, kLangKorean, kHangul).Judge().path.CharNum(), 3);
}

TEST(KoreanSplit, NeedsANumberAroundTheSyllable) {
  const Drawn large = {u"이", kRingAndStem};
  const Drawn small = {u"이", kSmallRingAndStem};
  const struct {
    std::vector<Drawn> drawn;
    size_t added;
  } cases[] = {
      {{small, Boxed(u'3')}, 1},
      {{Boxed(u'5'), large}, 1},
      {{Boxed(u'5'), small}, 0},
      {{Boxed(u'5'), small, Boxed(u'-')}, 0},
      {{Boxed(u'5'), small, Boxed(u'-'), Boxed()}, 1},
      {{Boxed(), large, Boxed()}, 0},
      {{{u"7이", kRingAndStem}, Boxed(u'3')}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(DrawnLine(c.drawn, kLangKorean, kHangulAndDigits).Judge().path.chars.size(),
              c.drawn.size() + c.added);
    EXPECT_EQ(DrawnLine(c.drawn, kLangKorean, kHangul).Judge().path.chars.size(), c.drawn.size());
  }
}

TEST(KoreanSplit, LeavesAFullPath) {
  std::vector<Drawn> drawn(cjk::kMaxPathChars, Boxed(u'3'));
  drawn[0] = {u"이", kRingAndStem};
  EXPECT_EQ(DrawnLine(drawn, kLangKorean, kHangulAndDigits).Judge().Codes(0), u"이");
}

TEST(KoreanSplit, GivesBothDigitsTheDistanceOfTheSyllable) {
  DrawnLine line({{u"미이", kRingAndStem}, Boxed(u'3')}, kLangKorean, kHangulAndDigits);
  line.Judge();
  EXPECT_EQ(line.Codes(0) + line.Codes(1), u"01");
  for (const int part : {0, 1}) {
    EXPECT_EQ(line.path.chars[part].dists[0], 1100);
    EXPECT_EQ(line.path.chars[part].box, BoxOf(kRingAndStem[part]));
  }
}

TEST(KoreanSplit, BorrowsTheReadingOfAnotherPathAndJudgesItAfresh) {
  DrawnLine line({{u"이", kRingAndStem}, Boxed(u'3')}, kLangKorean, kHangulAndDigits);
  DrawnLine other({{u"o", {kRingAndStem[0]}}, {u"인미", {kStem}}});
  other.path.chars[1].box2 = BoxOf(kStem);
  std::array paths = {line.path, other.path};
  line.info.paths = paths;
  line.Judge();
  EXPECT_EQ(paths[0].chars[0].Codes(), u"0");
  EXPECT_EQ(paths[0].chars[1].Codes(), u"미인");
}

TEST(TurningPoints, CloseBehindAnotherAreNotCounted) {
  Trace zigzag;
  for (const int x : {0, 2, 4, 9, 4, 3, 4, 5, 6, 7, 8, 9, 20, 9, 8, 7, 6, 5, 4, 3}) {
    zigzag.push_back(Dot(x, 0)[0]);
  }
  const auto turns = structural::CountTurningPoints(zigzag, &Point::x);
  EXPECT_EQ(turns.count, 2);
  EXPECT_EQ(turns.first, 3);
  EXPECT_EQ(structural::CountTurningPoints(Stroke(zigzag).subspan(1, 6), &Point::x).count, 0);
}

}  // namespace
}  // namespace orla::test
