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

}  // namespace
}  // namespace HWR::cjk
