#include <gmock/gmock.h>

#include "cjk/recog/paths/line_driver.h"
#include "cjk/recog/paths/path_rules.h"
#include "cjk/recog/paths/slant.h"
#include "cjk/recog/presegment/group_merge.h"
#include "core/stroke_common.h"
#include "scr/scr_interface.h"
#include "support/ink_builder.h"
#include "support/last_error.h"
#include "writers/recog_library_writer.h"

namespace HWR::cjk {
namespace {

using namespace orla::test;
using Traces = std::vector<Trace>;

// A line in which every stroke is a group, and every span has a cut score of 0.
struct TestLine {
  explicit TestLine(const Traces& traces)
      : ink(MakeInk(traces)),
        strokes(MeasureStrokes(ink)),
        param{.LangID = kLangChineseSimplified,
              .MaxCharStrokeNum = kMaxSlotStrokes,
              .CodeRange = 0x475F,
              .Memory = std::make_shared<stGlobalMemoryHcr>()},
        info(*param.Memory) {
    ink.pop_back();
    info.points = ink;
    info.strokeInfo = strokes;
    for (int i = 0; i < info.StrokeNum(); ++i) {
      strokes[i].adjBox = strokes[i].box;
      param.Memory->PreSegGroups.groups.push_back(presegment::MakeGroup(strokes, i, i + 1));
    }
    info.cutScores.resize(8 * strokes.size());
    info.spanRecogs.resize(8 * strokes.size());
  }

  LinePaths View() { return {info, param}; }

  // From now on the recognizer reads any ink as `code`.
  void ReadAllAs(char16_t code) {
    library = orla::tools::WriteRecogLibrary(orla::tools::FixedAnswerLibrary({{code, 1000}}));
    auto& buffer = param.Memory->SCRBuffer = std::make_unique<scr::WorkBuffer>();
    SCRInterface::RecognizeInitEx(*buffer, scr::kWorkBufferSize, library, 0, 0, 16384, 16384);
    SCRInterface::SetRange(param.CodeRange, buffer.get());
  }

  struct Char {
    std::u16string_view codes;
    int strokeNum = 1;
  };

  Path& AddPath(const std::vector<Char>& chars, int64_t cutScoreSum = 0) {
    Path path{.cutNum = info.StrokeNum(), .cutScoreSum = cutScoreSum};
    int stroke = 0;
    for (const auto& [codes, strokeNum] : chars) {
      Slot& slot = path.chars.emplace_back();
      for (int i = 0; i < strokeNum; ++i) slot.AddStroke(stroke++);
      slot.groupNum = strokeNum;
      GetPathRect(slot, strokes);
      std::ranges::copy(codes, slot.codes.begin());
      std::fill_n(slot.dists.begin(), slot.Recount(), 1000);
    }
    return info.wordPaths.emplace_back(std::move(path));
  }

  std::u16string Text(int rank = 0) const {
    std::u16string text;
    for (const Slot& slot : info.wordPaths.at(rank).chars) text += slot.Best();
    return text;
  }

  StrokePointList ink;
  std::vector<stStrokeInfoHcr> strokes;
  Image library;
  stGlobalParamHcr param;
  stSegGlobalInfoHcr info;
};

// Strokes 100 high, side by side.
Traces Diagonals(int count, int width, int gap) {
  Traces strokes;
  for (int i = 0; i < count; ++i)
    strokes.push_back(Moved(Line(0, 0, width, 100), i * (width + gap), 0));
  return strokes;
}

TEST(Slant, FollowsTheDownstrokesAndStaysWithinWhatTheRecognizerTakes) {
  const struct {
    Trace stroke;
    int angle;
  } cases[] = {
      {{{0, 0}, {0, 100}}, 0},     {{{0, 0}, {18, 100}}, 10},
      {{{18, 0}, {0, 100}}, -10},  {{{0, 0}, {100, 18}}, -10},  // a bar that sinks to the right
      {{{110, 0}, {0, 100}}, -45},                              // leans by 48 degrees
  };
  for (const auto& c : cases) {
    const TestLine line({c.stroke});
    Slant slant;
    EXPECT_EQ(EstimateSlantAngle(line.info, line.param.Memory->PreSegGroups, slant), 100);
    EXPECT_EQ(slant.angle, c.angle);
  }
}

TEST(LineDriver, RefusesALineTooLongToTrace) {
  // Flat, and so scaled up 60 times.
  TestLine line({{{0, 0}, {30000, 0}, {0, 0}, {30000, 0}}});
  EXPECT_EQ(MTCRecog::Recog(line.info, line.param, 0), 16);
  EXPECT_EQ(Recorded(), Error(1, "MTCRecog::Recog"));
}

TEST(LinePaths, HoldOnlyTheCandidatesThatWereRead) {
  TestLine line(Diagonals(1, 80, 0));
  Slot& slot = line.AddPath({{u"甲乙丙"}}).chars[0];
  slot.candNum = 0;
  line.ReadAllAs(u'丁');
  EXPECT_EQ(line.View().RecognizeTemplate(slot), 1);
  EXPECT_EQ(slot.Codes(), u"丁");

  slot.candNum = 0;
  line.param.Memory->SCRBuffer = std::make_unique<scr::WorkBuffer>();  // unbound, so it fails
  line.View().CopyBestWordPaths();
  line.View().RemoveInvalidWordPaths();
  EXPECT_TRUE(line.info.wordPaths.empty());
}

TEST(LinePaths, ScoreASpanOfMoreThanEightGroupsAsTooWide) {
  TestLine line(Diagonals(9, 10, 2));
  EXPECT_EQ(line.View().CutScore(1, 8), 0);
  EXPECT_EQ(line.View().CutScore(0, 9), -70000);
}

TEST(PathRules, PromoteACompactCharacterAndLeaveTheTermsAtTheirRanks) {
  for (const int gap : {-5, 30}) {
    TestLine line(Diagonals(2, 40, gap));
    Path& parts = line.AddPath({{u"女"}, {u"子"}});
    parts.cutTerm = 900;
    parts.chars[1].pathScores[0] = 2001;  // just poor enough to be reconsidered
    line.AddPath({{u"好", 2}}).cutTerm = 100;
    ReconsiderBoundaries(line.View());
    EXPECT_EQ(line.Text(), gap < 0 ? u"好" : u"女子");
    EXPECT_EQ(line.View().Best().cutTerm, 900);
  }
}

TEST(PathRules, JoinTheHalvesOfACharacterUnlessTheirCutsAreFarBetter) {
  for (const int lead : {7999, 8000}) {
    TestLine line(Diagonals(2, 40, 10));
    line.AddPath({{u"力"}, {u"口"}}, lead);
    line.AddPath({{u"加", 2}});
    ChooseOneOrTwoChars(line.View());
    EXPECT_EQ(line.Text(), lead < 8000 ? u"加" : u"力口");
  }

  // With one character in front there are no halves to look at.
  TestLine line(Diagonals(2, 40, 10));
  line.AddPath({{u"如", 2}});
  line.AddPath({{u"加", 2}});
  ChooseOneOrTwoChars(line.View());
  EXPECT_EQ(line.Text(), u"如");
}

TEST(PathRules, OfferTwoCharactersAsOneInAFreshPath) {
  TestLine line(Diagonals(2, 40, 10));
  line.AddPath({{u"力"}, {u"口"}}, 600).cutTerm = 900;
  ProcessTwoChars2ForChn(line.View());
  ASSERT_EQ(line.View().Count(), 2);
  const Path& added = line.info.wordPaths[1];
  EXPECT_EQ(added.cutScoreSum, 300);
  EXPECT_EQ(added.cutTerm, 0);
  EXPECT_THAT(added.chars.at(0).StrokeIndices(), testing::ElementsAre(0, 1));
  EXPECT_EQ(added.chars.at(0).candNum, 0);
}

TEST(PathRules, PutAClearWholeLineInFrontOfAFullList) {
  for (const uint16_t sixth : {1209, 1210}) {
    TestLine line(Diagonals(3, 30, 5));
    for (int i = 0; i < kMaxWordPaths; ++i) line.AddPath({{u"木"}, {u"又"}, {u"寸"}});
    line.info.spanRecogs[2].codes[0] = u'树';
    line.info.spanRecogs[2].dists = {1000, 1000, 1000, 1000, 1000, sixth};
    AddWholeLinePath(line.View());
    EXPECT_EQ(line.Text(), sixth == 1210 ? u"树" : u"木又寸");
    EXPECT_EQ(line.View().Count(), kMaxWordPaths);
  }
}

TEST(PathRules, ReadBuWithASlantedFirstStrokeAsRen) {
  for (const int sweep : {20, 26}) {
    TestLine line({Line(50, 0, 50 - sweep, 100), Line(50, 40, 90, 70)});
    Slot& slot = line.AddPath({{u"卜下", 2}}).chars[0];
    CorrectTwoStrokeChar(line.View(), slot);
    EXPECT_EQ(slot.Codes(), sweep == 26 ? u"人卜" : u"卜下");
  }
}

TEST(PathRules, SplitOffAFullStopOnlyWhenTheRestIsAnIdeograph) {
  TestLine line({Line(0, 50, 100, 50), Line(50, 0, 50, 100), Circle(130, 90, 10)});
  line.AddPath({{u"卞", 3}});
  line.ReadAllAs(u'o');
  SeparateTrailingDot(line.View(), 0);
  EXPECT_EQ(line.Text(), u"卞");
}

TEST(PathRules, OfferKoreanStrokesThatStandApartOneByOne) {
  for (const int gap : {0, 1}) {
    TestLine line(Diagonals(3, 10, gap));
    line.AddPath({{u"川", 3}}, 500);
    OfferOneCharPerGroup(line.View());
    ASSERT_EQ(line.View().Count(), 1 + gap);
    EXPECT_EQ(line.info.wordPaths.back().CharNum(), gap == 1 ? 3 : 1);
    EXPECT_EQ(line.info.wordPaths.back().cutScoreSum, gap == 1 ? 600 : 500);
  }
}

TEST(PathRules, ReadCompactStrokesAsHeartAndOfferOtherLinesAsOneCharacter) {
  // Three strokes 21 high, so that a gap of 21 and an ink length of 31 are still compact.
  const auto hooks = [](int gap, int hookEnd) {
    return Traces{Line(0, 0, 0, 20), Joined({Line(gap, 0, gap, 20), Line(gap, 20, gap, hookEnd)}),
                  Line(2 * gap, 0, 2 * gap, 20)};
  };
  const struct {
    Traces strokes;
    std::u16string_view whole;
    std::u16string_view best;
  } cases[] = {
      {hooks(21, 9), u"心", u"心"},
      {hooks(22, 9), u"心", u"丶丶丶"},
      {hooks(21, 8), u"心", u"丶丶丶"},
      {hooks(21, 9), u"必", u"丶丶丶"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    TestLine line(c.strokes);
    line.AddPath({{u"丶"}, {u"丶"}, {u"丶"}});
    line.AddPath({{c.whole, 3}});
    ProcessTwoChars2ForChn(line.View());
    EXPECT_EQ(line.Text(), c.best);
    EXPECT_EQ(line.View().Count(), 2);
  }

  // Without a reading as one character, one is offered behind the others.
  TestLine line(hooks(30, 9));
  line.AddPath({{u"丶"}, {u"丶"}, {u"丶"}});
  line.AddPath({{u"丶"}, {u"八", 2}}, 700);
  ProcessTwoChars2ForChn(line.View());
  ASSERT_EQ(line.View().Count(), 3);
  EXPECT_EQ(line.info.wordPaths[2].CharNum(), 1);
  EXPECT_EQ(line.info.wordPaths[2].cutScoreSum, 800);
}

TEST(PathRules, GiveEachStrokeACharacterWhenTheyStandApart) {
  // Two uprights read as one '"' are two characters when both are taller than 4/7 of the line.
  const struct {
    int first, second;  // heights of the two strokes, beside one of 101
    char16_t read;
    bool split;
  } cases[] = {
      {58, 58, u'"', true},  {58, 58, u'B', true},  {57, 58, u'"', false},
      {58, 57, u'"', false}, {58, 58, u'A', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    TestLine line(
        {Line(0, 0, 0, c.first - 1), Line(20, 0, 20, c.second - 1), Line(40, 0, 40, 100)});
    line.AddPath({{std::u16string(1, c.read), 2}, {u"丨"}});
    line.AddPath({{u"丿"}, {u"丿"}, {u"丿"}});
    ProcessTwoChars2ForChn(line.View());
    EXPECT_EQ(line.Text(), c.split ? u"丿丿丿" : std::u16string(1, c.read) + u"丨");
  }

  // Without a path of one character per stroke, one is made, but only of strokes that stand apart.
  for (const int gap : {0, 1}) {
    TestLine line(Diagonals(3, 10, gap));
    line.AddPath({{u"丿", 2}, {u"丿"}}, 300);
    ProcessTwoChars2ForChn(line.View());
    ASSERT_EQ(line.View().Count(), 2 + gap);  // the whole line as one, then one per stroke
    const Path& last = line.info.wordPaths.back();
    EXPECT_EQ(last.CharNum(), gap == 1 ? 3 : 1);
    EXPECT_EQ(last.cutScoreSum, gap == 1 ? 250 : 150);
  }
}

// Three uprights, 120 high unless told otherwise, of which the first sweeps 8 to the left.
struct Uprights {
  int firstHeight = 120;
  int lastHeight = 120;
  int firstGap = 10;
  int secondGap = 10;
  StrokeType firstType = StrokeType::kUpperRightToLowerLeft;
  StrokeType middleType = StrokeType::kVertical;

  TestLine Draw() const {
    const int middle = 20 + firstGap;
    TestLine line({Line(20, 0, 12, firstHeight - 1), Line(middle, 0, middle, 119),
                   Line(middle + secondGap, 0, middle + secondGap, lastHeight - 1)});
    line.strokes[0].type = firstType;
    line.strokes[1].type = middleType;
    line.strokes[2].type = StrokeType::kVertical;
    return line;
  }
};

TEST(PathRules, PreferChuanForThreeUprights) {
  const struct {
    Uprights strokes;
    std::u16string_view line;  // as read whole
    std::u16string_view one;   // the candidates of the one-character path
    std::u16string_view best;
  } cases[] = {
      {{}, u"川", u"川", u"川"},
      {{.firstHeight = 127}, u"川", u"川", u"川"},
      {{.firstHeight = 128}, u"川", u"川", u"丿丨"},  // too steep for the sweep
      {{.firstGap = 0}, u"川", u"川", u"川"},
      {{.firstGap = -1}, u"川", u"川", u"丿丨"},
      {{.secondGap = 0}, u"川", u"川", u"川"},
      {{.secondGap = -1}, u"川", u"川", u"丿丨"},
      {{.firstType = StrokeType::kVertical}, u"川", u"川", u"川"},
      {{.firstType = StrokeType::kHorizontal}, u"川", u"川", u"丿丨"},
      {{.middleType = StrokeType::kUpperRightToLowerLeft}, u"川", u"川", u"丿丨"},
      {{}, u"州", u"川", u"丿丨"},
      // An ellipsis in front hides the character when every stroke is taller than the unit.
      {{.lastHeight = 115}, u"…口川", u"…口川", u"川"},
      {{.lastHeight = 115}, u"…川口", u"…川口", u"川"},
      {{.lastHeight = 114}, u"…口川", u"…口川", u"丿丨"},
      {{.lastHeight = 115}, u"…口口川", u"…口川", u"丿丨"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    TestLine line = c.strokes.Draw();
    std::ranges::copy(c.line, line.info.spanRecogs[2].codes.begin());
    line.AddPath({{u"丿"}, {u"丨", 2}});
    line.AddPath({{c.one, 3}});
    ProcessTwoChars2ForChn(line.View());
    EXPECT_EQ(line.Text(), c.best);
  }

  // The ellipsis gives way to the character that it hid.
  TestLine line = Uprights{}.Draw();
  std::ranges::copy(u"…川口", line.info.spanRecogs[2].codes.begin());
  line.AddPath({{u"丿"}, {u"丨", 2}});
  line.AddPath({{u"…川口", 3}});
  ProcessTwoChars2ForChn(line.View());
  EXPECT_EQ(line.info.wordPaths[0].chars[0].Codes(), u"川…口");

  // Not when the character is as wide as twice its height.
  TestLine wide = Uprights{}.Draw();
  wide.info.spanRecogs[2].codes[0] = u'川';
  wide.AddPath({{u"丿"}, {u"丨", 2}});
  Slot& slot = wide.AddPath({{u"川", 3}}).chars[0];
  slot.width = 2 * slot.height;
  ProcessTwoChars2ForChn(wide.View());
  EXPECT_EQ(wide.Text(), u"丿丨");
}

// Three dots, each to the left of an upright and within its height.
struct Zhou {
  int dotTop = 20;
  int dotBottom = 40;
  int secondDotLeft = 30;

  TestLine Draw() const {
    TestLine line({Line(0, 20, 5, 40), Line(10, 0, 10, 100), Line(secondDotLeft, 20, 35, 40),
                   Line(40, 0, 40, 100), Line(60, dotTop, 65, dotBottom), Line(70, 0, 70, 100)});
    for (const int upright : {1, 3, 5}) line.strokes[upright].type = StrokeType::kVertical;
    line.info.spanRecogs[5].codes[0] = u'州';
    return line;
  }
};

TEST(PathRules, PreferZhouForThreeUprightsWithTheirDots) {
  const struct {
    Zhou strokes;
    bool moved;
  } cases[] = {
      {{}, true},
      {{.dotTop = 1}, true},
      {{.dotTop = 0}, false},
      {{.dotBottom = 99}, true},
      {{.dotBottom = 100}, false},
      {{.secondDotLeft = 5}, true},
      {{.secondDotLeft = 4}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    TestLine line = c.strokes.Draw();
    line.AddPath({{u"氵", 3}, {u"川", 3}});
    line.AddPath({{u"州", 6}});
    ProcessTwoChars2ForChn(line.View());
    EXPECT_EQ(line.Text(), c.moved ? u"州" : u"氵川");
    EXPECT_EQ(line.View().Count(), 2);
  }

  // Too wide a reading stays where it is.
  TestLine wide = Zhou{}.Draw();
  wide.AddPath({{u"氵", 3}, {u"川", 3}});
  Slot& slot = wide.AddPath({{u"州", 6}}).chars[0];
  slot.width = 2 * slot.height;
  ProcessTwoChars2ForChn(wide.View());
  EXPECT_EQ(wide.Text(), u"氵川");
  EXPECT_EQ(wide.View().Count(), 2);

  // Without a reading of its own the line is offered whole, in front.
  TestLine line = Zhou{}.Draw();
  line.AddPath({{u"氵", 3}, {u"川", 3}}, 400);
  line.AddPath({{u"洲", 6}});
  ProcessTwoChars2ForChn(line.View());
  ASSERT_EQ(line.View().Count(), 3);
  EXPECT_EQ(line.View().Best().CharNum(), 1);
  EXPECT_EQ(line.View().Best().cutScoreSum, 500);
  EXPECT_EQ(line.Text(1), u"氵川");
}

TEST(PathRules, CountKoreanUprightsThatWereReadAsOne) {
  // Two groups read as a '"' count as two when both are taller than 4/7 of the tallest character,
  // the first stroke is more than twice as high as wide and the gap is over a third of that height.
  const struct {
    int firstWidth, gap, lastHeight;
    char16_t read;
    bool split;
  } cases[] = {
      {1, 34, 101, u'"', true},   {1, 33, 101, u'"', false}, {50, 34, 101, u'"', true},
      {51, 34, 101, u'"', false}, {1, 60, 176, u'B', true},  {1, 60, 178, u'B', false},
      {1, 34, 101, u'A', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    const int second = c.firstWidth - 1 + c.gap;
    TestLine line({Line(0, 0, c.firstWidth - 1, 101), Line(second, 0, second, 100),
                   Line(second + 20, 0, second + 20, c.lastHeight - 1)});
    line.AddPath({{std::u16string(1, c.read), 2}, {u"ㅣ"}});
    line.AddPath({{u"ㅣ"}, {u"ㅣ"}, {u"ㅣ"}});
    OfferOneCharPerGroup(line.View());
    EXPECT_EQ(line.Text(), c.split ? u"ㅣㅣㅣ" : std::u16string(1, c.read) + u"ㅣ");
  }
}

TEST(PathRules, KeepKoreanGroupsTogetherWhereTheirStrokesTouch) {
  // The groups stand apart, but two one-stroke groups must also have strokes that do.
  for (const int gap : {0, 1}) {
    TestLine line(Diagonals(3, 10, 4));
    line.strokes[1].box.MaxX = line.strokes[2].box.MinX - gap;
    line.AddPath({{u"川", 3}});
    OfferOneCharPerGroup(line.View());
    EXPECT_EQ(line.View().Count(), 1 + gap);
  }
}

}  // namespace
}  // namespace HWR::cjk
