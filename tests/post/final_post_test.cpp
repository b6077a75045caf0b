/*
 * Runs the post-processing of recognised text on synthetic ink, so that a rule can be tested by
 * the text and by the shape and place of a mark. Written puts each character in a cell of its own
 * and ties its record to its strokes. Finish sends the whole through the entry point, and Check
 * compares what comes back. Other tests call a single pass directly, on a ResultEditor or on the
 * parameters of a Written.
 */
#include "post/final_post.h"

#include <gmock/gmock.h>

#include <map>

#include "post/cjk/common_rules.h"
#include "support/ink_builder.h"

namespace HWR {
namespace {

using namespace orla::test;
using testing::ElementsAre;
using Shape = std::vector<Trace>;

// A result whose characters stand in cells 100 wide and 100 high, from y = 100 down. Those without
// a shape of their own are a box that nearly fills the cell.
struct Written {
  // The first candidate sets the characters, the records and the ink; the others are only text.
  // The keys of shapes are positions in that first candidate, blanks included.
  explicit Written(std::vector<std::u16string> candidates, std::map<int, Shape> shapes = {}) {
    const std::u16string& text = candidates.front();
    Shape strokes;
    std::vector<std::pair<int, int>> runs;
    // pairs follows the layout of the finished ink: a stroke of 3 points takes 4 pairs, the last
    // for its stroke end. The offsets must agree with MakeInk, or a record would point at its
    // neighbour's strokes.
    for (int i = 0, pairs = 0; i < std::ssize(text); ++i) {
      const int start = pairs;
      // try_emplace keeps a shape that the test gave, even an empty one, so {{0, {}}} makes a
      // character without ink instead of a box.
      shapes.try_emplace(i, Shape{Polyline({{10, 0}, {10, 100}, {90, 100}}), Line(90, 100, 90, 0)});
      if (text[i] == u' ' || text[i] == u'\n') shapes[i].clear();
      for (const Trace& stroke : Moved(shapes[i], 100 * i, 100)) {
        strokes.push_back(stroke);
        pairs += static_cast<int>(stroke.size()) + 1;
      }
      runs.emplace_back(start, pairs - start);
    }
    // The ink is built from all strokes at once, so runs can be attached only now. Records point
    // into it, so it must not grow or move afterwards.
    ink = MakeInk(strokes);
    for (size_t i = 0; i < runs.size(); ++i) {
      // A character without strokes keeps a RunNum of 0. A shape of one empty Trace still takes
      // one pair, so it does get a run, with a stroke end and no point.
      if (runs[i].second > 0)
        AddRun(records[i], InkView(ink).subspan(runs[i].first, runs[i].second));
    }
    param.CandBuf.Assign(candidates);
    param.ResultNum = static_cast<int>(text.size());
  }

  // The call changes the candidates, the records and ResultNum in place; tests read them back
  // afterwards, and the return value from code.
  std::u16string Finish(int language = kLangEnglishUs, int type = kTypeText) {
    code = FinalPostProcessor::processFinalPostProcessor(param.CandBuf, param.CharResult,
                                                         param.ResultNum, ink, language, type);
    return param.CandBuf.Best();
  }

  // For each character, the cell that its ink starts in; -1 without ink.
  std::vector<int> Cells() const {
    std::vector<int> cells;
    for (const stCharResultHwr& record : param.CharResult.First(param.ResultNum)) {
      // The third character's box starts at x = 210, which gives cell 2. A rule that shifts text
      // without its records shows up here as a wrong number.
      cells.push_back(record.RunNum == 0 ? -1 : record.RunStart[0]->x / 100);
    }
    return cells;
  }

  // The order of these members matters: param is initialised from units and records, so both must
  // be declared before it.
  StrokePointList ink;
  std::vector<uint16_t> units = std::vector<uint16_t>(400);
  std::vector<stCharResultHwr> records = std::vector<stCharResultHwr>(40);
  stGlobalParamHcr param{.CandBuf = CandidateBuffer(units), .CharResult = CharRecords(records)};
  int code = 0;
};

// Coordinates are relative to the cell, with y from 0 at the top to 100 at the bottom. kLowTick
// ends at 110, a little below the boxes beside it.
const Shape kHighTick = {Line(50, 0, 46, 20)};
const Shape kLowTick = {Line(50, 85, 46, 110)};
const Shape kLowDot = {Line(50, 95, 53, 98)};
const Shape kBar = {Line(10, 50, 90, 52)};
const Shape kUpright = {Line(50, 0, 48, 100)};
const Shape kSlash = {Line(95, 0, 5, 100)};
const Shape kTwoUprights = {Line(30, 0, 30, 100), Line(70, 0, 70, 100)};
const Shape kWave = {Polyline({{5, 60}, {25, 35}, {65, 65}, {90, 40}})};

struct Case {
  std::u16string text;
  std::map<int, Shape> shapes;
  std::u16string expected;
};

// The second candidate shows that a rule which rewrites the best one leaves the last in place.
// ResultNum must follow the new length, and it is read only after Finish has updated it.
void Check(int language, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Written written({c.text, u"other"}, c.shapes);
    EXPECT_EQ(written.Finish(language), c.expected) << "case " << &c - cases.data();
    EXPECT_EQ(written.param.ResultNum, c.expected.size());
    EXPECT_EQ(written.param.CandBuf.Read().back(), u"other");
  }
}

// Neighbouring cases mark the border of a rule. Beside a box from 0 to 100, a bar at 80 becomes an
// underscore and one at 79 stays a hyphen. The wave becomes a tilde, but the same points in
// reverse order do not.
TEST(CjkRules, SettleMarksByTheirPlaceAndShape) {
  Check(kLangChineseSimplified,
        {
            {u"中'", {{1, kLowTick}}, u"中,"},
            {u"中 ,", {{2, kHighTick}}, u"中 '"},
            {u"' ", {{0, kLowTick}}, u"' "},
            {u"中,", {{1, kSlash}}, u"中/"},
            {u"中,", {{1, {Arc(30, 50, 30, 50, -90, 90)}}}, u"中)"},
            {u"中)", {{1, kLowTick}}, u"中,"},
            {u"中-", {{1, kWave}}, u"中~"},
            {u"中-", {{1, {Trace(kWave[0].rbegin(), kWave[0].rend())}}}, u"中-"},
            {u"中~", {{1, {Line(10, 95, 90, 97)}}}, u"中_"},
            {u"中-", {{1, {Line(10, 80, 90, 80)}}}, u"中_"},
            {u"中-", {{1, {Line(10, 79, 90, 79)}}}, u"中-"},
            {u"中,", {{1, kLowDot}}, u"中,"},
            {u"2 x (3 ax3", {}, u"2 × (3 ax3"},
            {u"2 _3 4_ 5", {}, u"2 -3 4_ 5"},
        });
  // The low dot that stays a comma in Chinese becomes a full stop here. The small kana stays small
  // after き but is enlarged after か.
  Check(kLangJapanese, {{u"中,", {{1, kLowDot}}, u"中."}, {u"ゃきゃかゃ", {}, u"ゃきゃかや"}});
}

// Two cases change the length of the text. Two uprights turn one quotation mark into 11, and a
// short stroke at x = 99 is joined to the 7 whose ink starts at x = 100.
TEST(CjkRules, SettleDigits) {
  Check(kLangChineseSimplified,
        {
            {u"中0", {{1, kLowDot}}, u"中."},
            {u"3-5", {{1, kLowDot}}, u"3.5"},
            {u"375", {{1, kLowTick}}, u"3,5"},
            {u"3.o5", {}, u"3.05"},
            {u"213", {{1, kSlash}}, u"2/3"},
            {u"010", {{1, kSlash}}, u"010"},
            {u"2/3", {{1, kUpright}}, u"213"},
            {u"中/", {{1, {Line(80, 0, 20, 100)}}}, u"中1"},
            {u"\"5", {{0, kUpright}}, u"75"},
            {u"\"+", {{0, kUpright}}, u"n+"},
            {u"\"5", {{0, kTwoUprights}}, u"115"},
            {u"\"5", {{0, kHighTick}}, u"\"5"},
            {u"17",
             {{0, {Line(99, 0, 99, 30)}}, {1, {Polyline({{0, 0}, {60, 0}, {50, 100}})}}},
             u"7"},
            {u"0(0", {{1, kUpright}}, u"010"},
            {u"1", {{0, {Arc(30, 50, 50, 50, -90, 90)}}}, u")"},
        });
}

TEST(CjkRules, AreForPlainTextOnly) {
  EXPECT_EQ(Written({u"2x3"}).Finish(kLangKorean, kTypeEmail), u"2x3");
  EXPECT_EQ(Written({u"2x3"}).Finish(kLangEnglishUs), u"2x3");
}

// Several cases hold a misreading twice, once where it is mended and once where it must stay: 이와3
// changes at the start but not after x. In the last two, the gap between 2 and the plus is 210 -
// 90 = 120, and the blank goes; with the bar moved to 310 it is 220, and the blank stays.
TEST(KoreanRules, MendWhatIsOftenMisread) {
  Check(kLangKorean,
        {
            {u"±山 a±b 又 山又", {}, u"土山 a±b 7 山又"},
            {u"가川나", {}, u"가111나"},
            {u"이와3 x이와3 이미3", {}, u"010-13 x이와3 이미3"},
            {u"a n시 n시x", {}, u"a 7시 n시x"},
            {u"만나재 입니라.", {}, u"만나자! 입니다."},
            {u"H에7! aH에7 Hell o", {}, u"Hello! aH에7 Hello"},
            {u"가C가)", {{1, kUpright}}, u"가(가)"},
            {u"가C가\n)", {{1, kUpright}}, u"가C가\n)"},
            {u"가 ? 3. 5 가?나", {}, u"가? 3.5 가? 나"},
            {u"가11나", {{1, kHighTick}, {2, kHighTick}}, u"가\"나"},
            {u"가66", {{1, kHighTick}, {2, kHighTick}}, u"가66"},
            {u"가9", {{1, kHighTick}}, u"가'"},
            {u"41-9", {{1, kHighTick}, {2, {Line(40, 0, 60, 100)}}}, u"479"},
            {u"23이45", {{2, kTwoUprights}}, u"230145"},
            {u"23애45", {{2, {Circle(20, 50, 15), kUpright[0], Line(80, 0, 80, 100)}}}, u"2301145"},
            {u"2 +", {}, u"2+"},
            {u"2 +", {{2, Moved(kBar, 100, 0)}}, u"2 +"},
        });
}

// In the second case the bar is moved back to x = 10 to 90, where the 2 would stand. As the 2 has
// no ink to measure from, the blank stays.
TEST(KoreanRules, MeasureNoBlankByACharacterWithoutInk) {
  Check(kLangKorean, {
                         {u"a2 +", {{0, {}}}, u"a2+"},
                         {u"2 +", {{0, {}}, {2, Moved(kBar, -200, 0)}}, u"2 +"},
                     });
}

// Each case lacks the ink of the mark or of the neighbour it would be compared with, so the text
// must come back unchanged in all three languages.
TEST(CjkRules, LeaveMarksWithoutInkOrBesideNoneAlone) {
  for (const int language : {kLangChineseSimplified, kLangJapanese, kLangKorean}) {
    Check(language, {
                        {u"2/3", {{1, {}}}, u"2/3"},
                        {u"2/3", {{0, {}}, {1, kUpright}}, u"2/3"},
                        {u"中'", {{0, {}}, {1, kLowTick}}, u"中'"},
                        {u"17", {{0, kHighTick}, {1, {}}}, u"17"},
                        {u"中-", {{1, {Trace{}}}}, u"中-"},  // a stroke end and no point
                    });
  }
}

// A neighbour without a point has the empty box, which is upside down: a mark can lie both in its
// highest third and in its lowest. A comma is then taken for an apostrophe, and an apostrophe for a
// comma, each by its own test.
TEST(CjkRules, TestACommaAndAnApostropheEachByItsOwnThird) {
  // The shift of the cell adds 100, so the mark lies at y = 30000 to 30020.
  const Shape between = {Line(50, 29900, 52, 29920)};
  const std::pair<std::u16string, std::u16string> cases[] = {{u"中,", u"中'"}, {u"中'", u"中,"}};
  for (const auto& [text, expected] : cases) {
    const Written written({text}, {{0, {Trace{}}}, {1, between}});
    post::ResultEditor best(text, written.param.CharResult.First(2), written.ink);
    // Each mark must be changed once and not back again within the same pass, although both tests
    // would apply to it.
    FinalPostProcessorCJKCommon::ProcessForCommaAndQuotationMark_CJ(best);
    EXPECT_EQ(best.Text(), expected);
  }
}

TEST(CharInk, IsMeasuredOverTheWholeCoordinateRange) {
  const StrokePointList ink = {{0, 0}, {32767, 32767}, {65534, 65534}, kStrokeEnd, kInkEnd};
  stCharResultHwr record{};
  // The first four pairs are the three points and the stroke end; the end of the ink is no part of
  // a run.
  AddRun(record, InkView(ink).first(4));
  const post::CharInk diagonal(ink, record);
  // The length is 65534 times the root of 2. The square of 65534 is 4,294,705,156, more than a
  // signed 32-bit number holds.
  EXPECT_NEAR(diagonal.GetStrokeLength(), 92679.07, 0.1);
  using enum post::ReferenceLine;
  for (const auto line : {kFitted, kChord, kExtremes, kExtremesOfTwoStrokes}) {
    EXPECT_EQ(diagonal.GetDistanceFromLine(line), 0);
  }
}

TEST(KoreanRules, DoNotOutgrowTheRecords) {
  Written written({u"가川나"});
  // 川 would become 111 and the text five characters long. With room for four records the change
  // must be left out as a whole.
  written.param.CharResult = CharRecords(std::span(written.records).first(4));
  EXPECT_EQ(written.Finish(kLangKorean), u"가川나");
}

TEST(MergedCharacters, StayInsideTheInk) {
  Written written({u"가11"}, {{1, {Line(50, 0, 46, 20, 1)}}, {2, kHighTick}});
  std::swap(written.records[1], written.records[2]);  // The second was written first.
  EXPECT_EQ(written.Finish(kLangKorean), u"가\"");
  const stCharResultHwr& mark = written.records[1];
  // After the swap this record comes from the stroke that lies last in the ink. Its first run must
  // end exactly at the ink's last pair and no further.
  EXPECT_EQ(mark.RunStart[0] + mark.RunPointNum[0], &written.ink.back());
}

TEST(UrlMerge, JoinsOnlyAtDots) {
  // A blank is closed up beside a dot only where an address has begun, so the plain "a. b. c"
  // stays. A comma in the next piece prevents the joining, of two line breaks one remains, and the
  // joined CO comes out in lower case.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"www.a. cd now", u"www.a.cd now"},
      {u"see http://a.b .CO.x now", u"see http://a.b.co.x now"},
      {u"www.x.y. a,b", u"www.x.y. a,b"},
      {u"www.a.\n\ncd", u"www.a.\ncd"},
      {u"a. b. c", u"a. b. c"},
  };
  for (const auto& [text, expected] : cases) {
    const Written written({text});
    post::ResultEditor best(text, written.param.CharResult.First(text.size()), written.ink);
    FinalPostProcessor::mergeLineForURL(best);
    EXPECT_EQ(best.Text(), expected);
  }
}

TEST(Candidates, LosePrivateCodesAndRepeatsEvenWithoutMatchingRecords) {
  Written written({u"\xF000", u"a\xF001", u"\u5C6E", u"b"});
  // The best candidate has one character, so a count of 2 does not match the text. The call
  // reports -1 but still tidies the candidate list.
  written.param.ResultNum = 2;
  written.Finish();
  EXPECT_EQ(written.code, -1);
  EXPECT_THAT(written.param.CandBuf.Read(), ElementsAre(u"\u5C6E", u"b"));
}

TEST(ContentAnalysis, KeepsEachCharacterTiedToItsInk) {
  Written written({u"www,ab.com"});
  EXPECT_EQ(written.Finish(), u"www.ab.com");
  EXPECT_EQ(written.code, 1);
  EXPECT_THAT(written.Cells(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));

  const Written spaced({u"a b c"});
  post::ResultEditor best(u"a b c", spaced.param.CharResult.First(5), spaced.ink);
  // Four new characters meet five old records. The dot takes the place of the first blank and so
  // has no ink, the second blank drops out, and the 0 takes the run of the c.
  HCAPostProcessor::mapToHWRStructures(u"a.b0", best);
  EXPECT_EQ(best.Text(), u"a.b0");
  EXPECT_EQ(best.Records()[1].RunNum, 0);
  EXPECT_EQ(best.Records()[3].RunStart[0], spaced.records[4].RunStart[0]);
}

TEST(ArabicDigits, FollowTheirInkFromLeftToRight) {
  const auto rightToLeft = [](std::u16string text, int language) {
    // The reversed text puts the last character into the leftmost cell. Reversing the records then
    // makes record i belong to character i of the text as given, and the candidate is set back to
    // that text.
    Written written({std::u16string(text.rbegin(), text.rend())});
    std::reverse(written.records.begin(), written.records.begin() + std::ssize(text));
    written.param.CandBuf.Assign(std::vector{text});
    return written.Finish(language);
  };
  EXPECT_EQ(rightToLeft(u"x ٣٢١ y", kLangArabic), u"x ١٢٣ y");
  // In the ink, 1 stands leftmost and 4 rightmost. One blank between digits is turned along with
  // them, while two blanks or a letter at the end make each number turn by itself.
  EXPECT_EQ(rightToLeft(u"43 21", kLangArabic), u"12 34");
  EXPECT_EQ(rightToLeft(u"43  21", kLangArabic), u"34  12");
  EXPECT_EQ(rightToLeft(u"43 21x", kLangArabic), u"34 12x");
  EXPECT_EQ(rightToLeft(u"٣٢١", kLangPersian), u"٣٢١");
}

TEST(GuideLines, TellMarksOfOneShapeApart) {
  // A replacement that is already in the list moves to the front; a new one is put in front and
  // the last candidate drops out, so the list keeps its length.
  const struct {
    std::vector<std::u16string> candidates;
    std::map<int, Shape> shapes;
    std::vector<std::u16string> expected;
  } cases[] = {
      {{u"'", u",", u"."}, {{0, kLowTick}}, {u",", u"'", u"."}},
      {{u"-", u"a", u"b"}, {{0, kLowDot}}, {u"_", u"-", u"a"}},
      {{u"."}, {{0, kBar}}, {u"•"}},
      {{u"1"}, {{0, kHighTick}}, {u"'"}},
      {{u"1"}, {{0, kUpright}}, {u"1"}},
      {{u"\"", u"a"}, {{0, kTwoUprights}}, {u"11", u"\""}},
      {{u"11", u"ll", u"\""}, {{0, kHighTick}, {1, kHighTick}}, {u"\"", u"11", u"ll"}},
      {{u"11"}, {{0, kHighTick}, {1, kUpright}}, {u"11"}},
  };
  for (const auto& c : cases) {
    Written written(c.candidates, c.shapes);
    // The cells of Written reach from y = 100 to y = 200, which are the two numbers passed here.
    // The result is the length of the new best candidate.
    EXPECT_EQ(FinalPostProcessor::GlobalPostProcessForSIP(&written.param, AsValues(written.ink),
                                                          200, 100),
              c.expected.front().size());
    EXPECT_EQ(written.param.CandBuf.Read(), c.expected);
  }

  // With the right tick written first, the two are not joined into a quotation mark: the result is
  // 2, the length of 11, and not 1.
  Written backward({u"11"}, {{0, kHighTick}, {1, kHighTick}});
  std::swap(backward.records[0], backward.records[1]);
  EXPECT_EQ(FinalPostProcessor::GlobalPostProcessForSIP(&backward.param, AsValues(backward.ink),
                                                        200, 100),
            2);
}

TEST(VerticalProjection, NeedsThreeEmptyColumnsBetweenParts) {
  const auto parts = [](float secondLeft) {
    return post::CalculateSplitPartsOfVerticalProjection({0, 0, 20, 9},
                                                         {{0, 0, 5, 9}, {secondLeft, 0, 20, 9}});
  };
  // The first part ends at column 5. A second part from 8 leaves columns 6 and 7 empty, and one
  // from 9 leaves three.
  EXPECT_EQ(parts(8), 1);
  EXPECT_EQ(parts(9), 2);
}

}  // namespace
}  // namespace HWR
