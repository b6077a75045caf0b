/*
 * Checks stroke-based rules by drawing a line, running rules on it and comparing the order of
 * codes that results. Judge() without arguments runs all rules of the language, while Judge(index,
 * rules) first measures the line and then hands one character to the given chain. Both edit the
 * candidate lists in place, and the tests read them back through Codes and `dists`. Coordinates
 * grow downward, and Boxed neighbours fill the band from 1000 to 1200, against which the marks are
 * placed.
 */
#include <gmock/gmock.h>

#include <random>

#include "cjk/struct/chains/rule_chain.h"
#include "cjk/struct/chains/symbol_chains.h"
#include "cjk/struct/drawn_line.h"
#include "cjk/struct/stroke_geometry.h"

namespace HWR::structural {
namespace {

using namespace orla::test;
using testing::ElementsAre;

constexpr uint16_t kScriptOnly = kRangeCjkScript;  // No symbol chain runs.

// Drawn downward. Direction matters: the digit test draws the same two points upward, and there 1
// loses its first place.
const Trace kBar = Line(100, 1000, 98, 1200);
// Both ticks are 8 wide and 20 high; they differ only in standing at the foot or at the top of the
// band, which separates comma from apostrophe.
const Trace kLowTick = Line(40, 1180, 32, 1200);
const Trace kHighTick = Line(40, 1000, 32, 1020);
// Covers y 1100 to 1200, the lower half of the band, which leaves room above it for accents.
const Trace kRing = Circle(100, 1150, 50);

struct Case {
  std::vector<Drawn> line;
  int index;
  std::u16string expected;
  int language = kLangChineseSimplified;
};

// Runs one chain on one character of a fresh line. The case number is the distance of `c` from the
// start of the vector, so `c` has to stay a reference into it.
void Check(auto rules, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnLine(c.line, c.language).Judge(c.index, rules).Codes(c.index), c.expected)
        << "case " << &c - cases.data();
  }
}

TEST(Driver, MakesASinglePointADotAndALargeCharacterNone) {
  DrawnLine line({{u"a·.", {Dot(5, 5)}}, {u"abc", {Dot(5, 5)}}, {u".a·b", {kBar}}, {u"x", {}}},
                 kLangChineseSimplified, kScriptOnly);
  line.Judge();
  // The list keeps its length while . and · take the first two places: here a survives as third,
  // whereas in "abc" a and b give way and c stays.
  EXPECT_EQ(line.Codes(0), u".·a");
  EXPECT_EQ(line.Codes(1), u".·c");
  EXPECT_EQ(line.Codes(2), u"ab.·");
  // The kept a and b bring their distances 1100 and 1300 to the front. The deferred marks take the
  // places behind them, which still hold 1200 and 1300.
  EXPECT_THAT(std::span(line.path.chars[2].dists).first(4), ElementsAre(1100, 1300, 1200, 1300));
  EXPECT_EQ(line.Codes(3), u"x");
}

// An empty box is -65535 high: beside a tall neighbour it would make ゆ and よ small.
TEST(Driver, LeavesACharacterWithoutStrokesAsItIs) {
  for (const std::u16string_view codes : {u"ゆゅ", u"よょ"}) {
    DrawnLine line({{u"か", {kBar}}, {std::u16string(codes), {}}}, kLangJapanese);
    line.Judge();
    EXPECT_EQ(line.Codes(1), codes);
    EXPECT_THAT(std::span(line.path.chars[1].dists).first(2), ElementsAre(1000, 1100));
  }
}

TEST(Driver, KeepsEveryStrokeAndASoundListWhateverIsWritten) {
  constexpr std::u16string_view kCodes = u"nBmtefcsrahdijlLoO01/\\|(<!?:.,'-·…éêüí口一丁日。、";
  std::minstd_rand random(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<Drawn> characters(1 + random() % 4);
    int strokes = 0;
    for (Drawn& character : characters) {
      // Gives 0 to 15 candidates. DrawnLine writes them into the slot without a bounds check, so
      // more than a slot holds must not be drawn.
      for (auto left = random() % 16; left > 0; --left)
        character.candidates += kCodes[random() % kCodes.size()];
      // Sizes range from specks to nearly the whole 16-bit range. The fourth character is moved
      // right by 600, and 63999 + 600 still fits.
      const unsigned reach = std::array{2u, 30u, 200u, 64000u}[random() % 4];
      const auto anywhere = [&] { return static_cast<uint16_t>(random() % reach); };
      character.strokes.resize(random() % 5);
      strokes += static_cast<int>(character.strokes.size());
      // Draws 1 to 40 points, at least half of the time a single one. A stroke must not be empty,
      // because DrawnLine reads its first and last point.
      for (Trace& stroke : character.strokes)
        std::generate_n(std::back_inserter(stroke), 1 + random() % 2 * (random() % 40), [&] {
          return Point{anywhere(), anywhere()};
        });
    }

    DrawnLine line(characters);
    for (const stTemplateInfoHcr& slot : line.Judge().path.chars) {
      ASSERT_TRUE(InRange(slot.candNum, 0, cjk::kSlotCandidates)) << "round " << round;
      strokes -= slot.strokeNum;
    }
    // A rule may split a character and hand strokes to a new slot, so the sum over the line is
    // compared, not the number in a slot.
    ASSERT_EQ(strokes, 0) << "round " << round;
  }
}

TEST(CandidateEdits, ChangeNothingOutsideTheirLimits) {
  DrawnLine line({{u"abc", {kBar}}});
  cjk::CandidateList& list = line.path.chars[0];
  const cjk::CandidateList before = list;
  ReArrangeCand(u'x', cjk::kSlotCandidates, list);
  // There is no x to move, so the list has to equal the copy.
  list.MoveToBack(u"x", 1000);
  EXPECT_EQ(list, before);
  EXPECT_FALSE(IsDotStroke({}, 9));
}

TEST(LineMetrics, TakeTheBaselineFromACapitalOrFromSureSmallLetters) {
  const auto baselineOf = [](const std::vector<Drawn>& characters) {
    stBseLineHcr baseline;
    // ParaCal has already run when Judge calls the lambda, which therefore just copies the
    // finished baseline out before the temporary line is gone.
    DrawnLine(characters).Judge(0, [&](const StructChar& c) { baseline = c.line.baseline; });
    return std::tuple(baseline.top, baseline.bottom, baseline.height);
  };
  // The capital B supplies its own edges, 1000 and 1200, and the height stays -1; the small
  // letters below do yield a height.
  EXPECT_EQ(baselineOf({Boxed(u'a'), Boxed(u'B')}), std::tuple(1000, 1200, -1));
  // The first letter is not asked, nor is "o" with its capital next; the tall "n" stands out.
  EXPECT_EQ(baselineOf({{u"a", {kHighTick}}, {u"oO", {kHighTick}}, {u"a", {kRing}}, Boxed(u'n')}),
            std::tuple(1100, 1200, 100));
}

TEST(StrokeGeometry, FindsCrossingsAndTurns) {
  // The first and last segments cross at (50, 50). The line at y = 80 cuts the loop, and the one
  // at 200 passes below it.
  const Trace loop = Polyline({{0, 100}, {100, 0}, {0, 0}, {100, 100}});
  DrawnLine({{u"x", {loop, Line(0, 80, 150, 80), Line(0, 200, 150, 200), kRing}}})
      .Judge(0, [](const StructChar& character) {
        const CharView c(character);
        EXPECT_TRUE(c.CrossesItself(0));
        EXPECT_FALSE(c.CrossesItself(1));
        EXPECT_TRUE(c.StrokesCross(0, 1));
        EXPECT_FALSE(c.StrokesCross(0, 2));
        // There are four strokes, so index 9 does not exist and has to give false.
        EXPECT_FALSE(c.StrokesCross(0, 9));
        EXPECT_EQ(c.line.FarCrossPoint(0), 0);
        EXPECT_GT(c.line.FarCrossPoint(3), 0);
      });
  // x runs 0, 100, 0, 100 and so turns twice; the bar's y only grows and has no turn.
  EXPECT_EQ(TempInflectionPointCal(loop, &Point::x), 2);
  EXPECT_EQ(TempInflectionPointCal(kBar, &Point::y), 0);
}

TEST(Accents, AreMarksAboveTheBodyButNotTheBarsOfAnE) {
  const auto accentsOf = [](const Shape& shape) {
    Accents accents;
    DrawnLine({{u"x", shape}}).Judge(0, [&](const StructChar& c) {
      accents = IsHatChar(CharView(c));
    });
    return std::pair(accents.count, accents.positions);
  };
  using Found = std::pair<int, std::vector<int>>;
  // A single mark is counted but leaves `positions` empty. With two marks it holds their stroke
  // indices, here 0 and 2, as the ring was drawn between them.
  EXPECT_EQ(accentsOf({kRing, Line(110, 1050, 90, 1080)}), Found(1, {}));
  EXPECT_EQ(accentsOf({Dot(80, 1060), kRing, Dot(120, 1060)}), Found(2, {0, 2}));
  EXPECT_EQ(accentsOf({Line(0, 0, 0, 200), Line(0, 0, 99, 0), Line(0, 99, 99, 101),
                       Line(0, 200, 99, 201)}),
            Found(0, {}));
}

TEST(RuleChain, PutsDeferredCodesLastAndDropsThoseThatWereKept) {
  // The rank condition defers just the leading a, so the copy that c inserts at rank 3 is kept.
  // The array is static because the lambda below uses it without capturing it.
  static constexpr Rule<> kRules[] = {
      {u"a", [](const Candidate& c) { return c.rank == 0; }, Defer},
      {u"b", nullptr, Defer},
      {u"c", nullptr, InsertAfter<u'a'>},
  };
  DrawnLine line({{u"abcd", {kBar}}});
  line.Judge(0, [](const StructChar& character) {
    Candidate c(character);
    RunChain(c, kRules);
  });
  EXPECT_EQ(line.Codes(0), u"cadb");
  // c keeps 1200 and the inserted a gets 1201, which moves d to the fifth place with 1300. After
  // c, a and d have closed up, b lands in the fourth place and takes over the 1201 left there.
  EXPECT_THAT(std::span(line.path.chars[0].dists).first(4), ElementsAre(1200, 1201, 1300, 1201));
}

TEST(DigitChain, WeighsDigitsAgainstLetters) {
  // The last list already has fifteen entries, a full slot, and must come back unchanged.
  Check(NumPost,
        {
            {{{u"l1", {kBar}}, Boxed(u'5')}, 0, u"1l"},
            {{{u"lx", {kBar}}}, 0, u"l1x"},
            {{{u"1x", {Line(98, 1200, 100, 1000)}}}, 0, u"x1"},
            {{{u"0x", {kRing}}}, 0, u"x0"},
            {{Boxed(u'1'), {u"O0", {Arc(100, 1100, 50, 100, -90, -450)}}, Boxed(u'2')}, 1, u"0oO"},
            {{Boxed(), {u"9,", {kLowTick}}}, 1, u",9"},
            {{{u"abcdefghijkmnpO", {kRing}}}, 0, u"abcdefghijkmnpO"},
        });
}

TEST(PunctuationChain, PlacesMarksBesideTheirNeighbours) {
  const Trace smallRing = Circle(40, 1180, 20);
  // Two cases bracket a width limit: a flat stroke from x = 10 to 35 keeps the full stop first,
  // and one that ends at 36 loses it.
  Check(ComSymPost, {
                        {{Boxed(), {u",x", {kHighTick}}}, 1, u"x,"},
                        {{Boxed(), {u"'x", {kLowTick}}}, 1, u",x'"},
                        {{Boxed(), {u"ox", {smallRing}}}, 1, u"。ox"},
                        {{Boxed(), {u"口日。", {smallRing}}, Boxed()}, 1, u"。口日"},
                        {{Boxed(), {u".x", {Line(10, 1190, 35, 1195)}}}, 1, u".x"},
                        {{Boxed(), {u".x", {Line(10, 1190, 36, 1195)}}}, 1, u"x."},
                        {{Boxed(), {u"一-", {Line(10, 1100, 190, 1102)}}, Boxed()}, 1, u"一-"},
                        {{Boxed(), {u"ㅇ", {Line(10, 1190, 15, 1195)}}}, 1, u".ㅇ", kLangKorean},
                        {{Boxed(), {u"ㅡ", {Line(10, 1100, 90, 1102)}}}, 1, u"-ㅡ", kLangKorean},
                    });
}

TEST(SymbolChain, DefersSymbolsThatDoNotFitAndReplacesLookAlikes) {
  const Shape cross = {Line(0, 1100, 190, 1102), kBar};
  const Shape barOverDot = {Line(100, 1000, 100, 1150), Line(100, 1195, 102, 1200)};
  // With the cross, + is inserted directly before 十 wherever that stands, so "t十" gives "t+十" and
  // "十t" gives "+十t". The small high ring after a digit instead replaces o by °, and the list does
  // not grow.
  Check(SpecSymPost,
        {
            {{{u"/\\x", {Line(10, 1000, 150, 1200)}}}, 0, u"\\x/"},
            {{{u":¡!", barOverDot}}, 0, u"!:¡"},
            {{{u"!x", {kBar}}}, 0, u"x!"},
            {{{u"?x", {Line(100, 1000, 100, 1150)}}, {u".", {Line(0, 1195, 2, 1200)}}}, 0, u"?x"},
            {{{u"<x", {Polyline({{90, 1000}, {10, 1100}, {90, 1200}})}}}, 0, u"〈x"},
            {{Boxed(u'5'), {u"ox", {Circle(40, 1020, 20)}}}, 1, u"°x"},
            {{{u"t十", cross}}, 0, u"t+十"},
            {{{u"十t", cross}}, 0, u"+十t"},
            {{Boxed(), {u"·x", {kLowTick}}}, 1, u",·x"},
            {{Boxed(), {u"/x", {kHighTick}}}, 1, u"'x"},
        });
}

TEST(LetterChain, MovesADeferredCodeBehindTheFirstThatWasKeptBelowIt) {
  const Shape dottedStem = {Line(100, 1100, 100, 1200), Line(100, 1050, 102, 1053)};
  // In "ij1|" the bar has no dot, so i and j go behind 1 but stay ahead of |. In "1|i" nothing
  // follows i, and it stays where it is. The dash drawn from right to left becomes the backspace
  // code.
  Check(CharComSymPost, {
                            {{{u"ij1|", {kBar}}}, 0, u"1ij|"},
                            {{{u"1|i", {kBar}}}, 0, u"1|i"},
                            {{{u"Ili", dottedStem}}, 0, u"iIl"},
                            {{{u"uo", {kRing}}}, 0, u"ou"},
                            {{Boxed(u'4'), {u"fx5", {kRing}}, Boxed(u'6')}, 1, u"5xf"},
                            {{{u"-x", {Line(190, 1100, 10, 1102)}}}, 0, u"\bx"},
                            {{Boxed(), {u"口日", {Line(10, 1000, 90, 1004)}}}, 1, u"-日"},
                            {{{u"Oo", {kRing}}}, 0, u"oO"},
                        });
}

TEST(LetterChain, SplitsOffAFullStopAndKeepsNothingOfTheJointReading) {
  const Shape rAndDot = {Polyline({{20, 1200}, {20, 1100}, {80, 1105}}),
                         Line(110, 1198, 112, 1200)};
  DrawnLine line({{u"j口n", rAndDot}, Boxed()}, kLangChineseSimplified, kRangeLetters);
  line.Judge();
  ASSERT_EQ(line.path.CharNum(), 3);
  // Neither r nor the full stop was among the candidates "j口n": both halves get a list of one
  // code, and the neighbour moves from index 1 to 2.
  EXPECT_EQ(line.Codes(0), u"r");
  EXPECT_EQ(line.Codes(1), u".");
  EXPECT_THAT(line.path.chars[1].StrokeIndices(), ElementsAre(1));
  EXPECT_EQ(line.Codes(2), u"口");
}

TEST(LetterChain, SplitsThirteenUntilThePathIsFull) {
  const Shape apart = {Line(20, 1000, 20, 1200),
                       Polyline({{90, 1000}, {150, 1050}, {90, 1100}, {150, 1150}, {90, 1200}})};
  // One place is free. Splitting the first B into 1 and 3 uses it up, so the second has to remain
  // B.
  DrawnLine line(std::vector<Drawn>(cjk::kMaxPathChars - 1, {u"B", apart}), kLangChineseSimplified,
                 kRangeLetters | kRangeDigits);
  line.Judge();
  ASSERT_EQ(line.path.CharNum(), cjk::kMaxPathChars);
  EXPECT_EQ(line.Codes(0) + line.Codes(1) + line.Codes(2), u"13B");
}

TEST(AccentChain, DefersLettersWhoseAccentHasAnotherShape) {
  const auto rules = [](const StructChar& c) { HatPostProc(c, IsHatChar(CharView(c)).count); };
  // The stroke from (115, 1050) to (85, 1080) falls to the left like an acute, so in "oòó" both o
  // and ò go behind ó. Its mirror image favours ò.
  Check(rules, {
                   {{{u"oòó", {kRing, Line(115, 1050, 85, 1080)}}}, 0, u"óoò"},
                   {{{u"óò", {kRing, Line(85, 1050, 115, 1080)}}}, 0, u"òó"},
                   {{{u"éó", {kRing, Line(115, 1050, 85, 1080)}}}, 0, u"éó"},
                   {{{u"õó", {kRing, Line(100, 1050, 100, 1080)}}}, 0, u"óõ"},
                   {{{u"ôö", {kRing, Dot(80, 1060), Dot(120, 1060)}}}, 0, u"öô"},
                   {{{u"oó", {kRing}}}, 0, u"oó"},
               });
}

TEST(ChineseRules, RegroupByShapeAndStrokeCount) {
  const Shape narrow = {Line(70, 1000, 130, 1000), kBar};
  // With four strokes, 大 and 木 pass 一 and 人, which need one and two. In "=二" the upper bar is 100
  // wide and the lower 160, which speaks for 二.
  const Case cases[] = {
      {{Boxed(), {u"口一x", {Line(10, 1100, 60, 1110)}}}, 1, u"一x口"},
      {{{u"一人大木", Shape(4, kBar)}}, 0, u"大木一人"},
      {{{u"=二", {Line(50, 1000, 150, 1000), Line(20, 1100, 180, 1100)}}}, 0, u"二="},
      {{{u"丁\uF010J", narrow}}, 0, u"J丁\uF010"},
      {{{u"x\uF010J", narrow}}, 0, u"xJ"},
      {{{u"\uF010\uF011", narrow}}, 0, u"\uF011"},
      {{{u"日曰", {Line(0, 1000, 190, 1100)}}}, 0, u"曰日"},
      {{{u"i!", {Line(100, 1000, 100, 1150), Dot(100, 1200)}}}, 0, u"!i"},
      {{{u"abc", {Dot(5, 5), Dot(5, 60)}}}, 0, u":abc"},
      {{{u"/|1", {kBar}}}, 0, u"1|/"},
  };
  // Check is no use here: it runs a single chain, while these cases need the complete Chinese
  // rules with the symbol chains switched off.
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnLine(c.line, c.language, kScriptOnly).Judge().Codes(c.index), c.expected)
        << "case " << &c - cases;
  }
}

}  // namespace
}  // namespace HWR::structural
