#include <gmock/gmock.h>

#include "cjk/common/work_memory.h"
#include "cjk/recog/lines/page.h"
#include "cjk/recog/lines/projection.h"
#include "core/stroke_common.h"
#include "scr/scr_interface.h"
#include "support/ink_builder.h"
#include "writers/recog_library_writer.h"

namespace HWR {
namespace {

using namespace orla::test;
using testing::ElementsAre;
using Traces = std::vector<Trace>;

// Characters of three strokes, 150 on a side and 200 apart, each `slope` lower than the last.
Traces Row(int count, int top, int slope = 0) {
  Traces strokes;
  for (int i = 0; i < count; ++i) {
    const Traces square = {Line(0, 0, 0, 150), Polyline({{0, 0}, {150, 0}, {150, 150}}),
                           Line(0, 150, 150, 150)};
    for (const Trace& stroke : Moved(square, 200 * i, top + slope * i)) strokes.push_back(stroke);
  }
  return strokes;
}

Traces Page(const std::vector<Traces>& rows) {
  Traces strokes;
  for (const Traces& row : rows) strokes.insert(strokes.end(), row.begin(), row.end());
  return strokes;
}

// A request whose recognizer reads any ink at one distance.
struct Request {
  explicit Request(const Traces& strokes, int language = kLangChineseSimplified,
                   int distance = 20000)
      : ink(MakeInk(strokes)),
        library(
            orla::tools::WriteRecogLibrary(orla::tools::FixedAnswerLibrary({{u'口', distance}}))) {
    param = {.LangID = static_cast<int16_t>(language),
             .MaxStrokeNum = 512,
             .MaxPointNum = 16384,
             .RecogMode = kModeLines,
             .CodeRange = 0x475F};
    param.PntData = std::make_shared<GlobalPntData>();
    param.PntData->Construct(ink);
    param.Memory = std::make_shared<stGlobalMemoryHcr>();
    param.Memory->SCRBuffer = std::make_unique<scr::WorkBuffer>();
    SCRInterface::RecognizeInitEx(*param.Memory->SCRBuffer, scr::kWorkBufferSize, library, 0, 0,
                                  16384, 16384);
    SCRInterface::SetRange(param.CodeRange, param.Memory->SCRBuffer.get());
  }

  std::vector<int32_t> Project() {
    EXPECT_EQ(LineSegCJK::hcrPreprocYProjection(param), 0);
    return param.PntData->GetMappedData()->LineStart;
  }

  // The rules alone, as if the projection had found one line.
  std::vector<int> CutByRules(int expected = 0) {
    std::vector<stStrokeInfoHcr> records(ink.size());
    SegParam statistics;
    statistics.Construct();
    stPrepPageInfoHcr page{.data = {std::span(ink).first(ink.size() - 1), records},
                           .segParam = &statistics};
    EXPECT_EQ(PreprocCJK::ProcessForPage(page, param), expected);
    return page.lineEnd;
  }

  StrokePointList ink;
  Image library;
  stGlobalParamHcr param;
};

TEST(LineSplit, FindsRowsByProjectionAndByRules) {
  const Traces page = Page({Row(5, 0), Row(4, 250), Row(5, 500)});
  for (const int language :
       {kLangChineseSimplified, kLangChineseTaiwan, kLangJapanese, kLangKorean}) {
    EXPECT_THAT(Request(page, language).Project(), ElementsAre(15, 27, 42)) << language;
    EXPECT_THAT(Request(page, language).CutByRules(), ElementsAre(15, 27, 42)) << language;
    EXPECT_THAT(Request(Row(6, 0), language).CutByRules(), ElementsAre(18)) << language;
  }
}

TEST(LineSplit, PutsTheUpperRowFirstAndLeavesTheCallersInkAlone) {
  const Traces page = Page({Row(4, 400), Row(5, 0)});
  Request request(page);
  EXPECT_THAT(request.Project(), ElementsAre(15, 27));
  EXPECT_EQ(request.param.PntData->GetMappedData()->StrokeOrder.front(), 12);
  EXPECT_EQ(request.param.Ink().front().y, 0);
  EXPECT_EQ(request.ink, MakeInk(page));
}

TEST(LineSplit, KeepsTheHalvesOfOneCharacterTogetherWhenItReadsAsOne) {
  const Traces stacked = Page({Row(1, 0), Row(1, 250)});
  EXPECT_THAT(Request(stacked).Project(), ElementsAre(6));
  EXPECT_THAT(Request(stacked, kLangJapanese, 7300).Project(), ElementsAre(6));
  EXPECT_THAT(Request(stacked, kLangJapanese, 7301).Project(), ElementsAre(3, 6));
  EXPECT_THAT(Request({Line(0, 0, 100, 2), Line(0, 80, 150, 82)}).CutByRules(), ElementsAre(2));
}

TEST(LineSplit, StopsAtThirtyTwoLinesAndRefusesAnEndlessOne) {
  std::vector<Traces> rows;
  for (int row = 0; row < 34; ++row) rows.push_back(Row(4, 300 * row));
  EXPECT_EQ(Request(Page(rows)).Project().size(), 32);
  EXPECT_EQ(Request(Page(rows)).CutByRules().size(), 32);

  Request endless(Page({Row(5, 0), Traces(513, Line(0, 400, 100, 550, 200))}));
  EXPECT_EQ(LineSegCJK::hcrPreprocYProjection(endless.param), 23);

  // The rules give the 32nd line all that is left.
  rows.resize(31);
  rows.push_back(Traces(513, Line(0, 9300, 100, 9450, 200)));
  EXPECT_EQ(Request(Page(rows)).CutByRules(13).size(), 32);
}

TEST(Deskew, LevelsALineThatSlopesByMoreThanOneInThirteen) {
  const auto level = [](const Traces& strokes) {
    StrokePointList ink = MakeInk(strokes);
    ink.pop_back();
    return PreprocCJK::NormalizeRotate({ink, {}, static_cast<int>(strokes.size())});
  };
  EXPECT_FALSE(level(Row(8, 0, 10)));
  EXPECT_FALSE(level(Row(2, 0, 40)));
  for (const int slope : {30, -30}) {
    const RectHcr box = BoxOf(level(Row(8, 300, slope)).value());
    EXPECT_LT(box.Height(), 200);
    EXPECT_EQ(box.MinY, 300);
  }
}

// The projection of these strokes, their lines given as the gaps between the rows would give them.
struct Projected {
  Projected(const Traces& strokes, const std::vector<int>& lines)
      : ink(MakeInk(strokes)), projection(ink) {
    cjk::FindGaps(projection, false);
    EXPECT_EQ(projection.lineNum, 1 + std::ranges::max(lines));
    for (size_t i = 0; i < lines.size(); ++i) projection.strokes[i].lineIndex = lines[i];
  }

  std::vector<int> Lines() const {
    std::vector<int> lines;
    for (const stStrokeInfoHcr& stroke : projection.strokes) lines.push_back(stroke.lineIndex);
    return lines;
  }

  StrokePointList ink;
  cjk::Projection projection;
};

std::vector<int> Relabelled(const Traces& strokes, const std::vector<int>& lines) {
  Projected projected(strokes, lines);
  EXPECT_TRUE(cjk::RelabelStrokes(projected.projection));
  return projected.Lines();
}

// Strokes 100 apart at most count as near: no stroke is larger.
TEST(Relabelling, MovesAStrokeOutsideItsLinesCoreToTheLineWrittenNextToIt) {
  // Three uprights make the upper line's core, down to row 61. A stroke below that, far from the
  // one before it, goes to the lower line when a stroke of that line is written within 100 of it,
  // and strokes of the upper line near it go along.
  const auto page = [](int top, int lowerTop, int left = 300) {
    return Traces{Line(0, 0, 0, 60),
                  Line(20, 0, 20, 60),
                  Line(40, 0, 40, 60),
                  Line(left, top, left + 20, 100),
                  Line(left, lowerTop, left + 99, lowerTop + 99),
                  Line(left + 120, lowerTop, left + 120, lowerTop + 99),
                  Line(left + 140, lowerTop, left + 140, lowerTop + 99),
                  Line(left + 30, 80, left + 40, 100),
                  Line(0, 71, 0, 100)};
  };
  const std::vector<int> lines = {0, 0, 0, 0, 1, 1, 1, 0, 0};
  EXPECT_THAT(Relabelled(page(62, 200), lines), ElementsAre(0, 0, 0, 1, 1, 1, 1, 1, 0));
  EXPECT_THAT(Relabelled(page(62, 201), lines), ElementsAre(0, 0, 0, 0, 1, 1, 1, 0, 0));
  EXPECT_THAT(Relabelled(page(61, 200), lines), ElementsAre(0, 0, 0, 0, 1, 1, 1, 0, 0));
  // Only 100 from the stroke before.
  EXPECT_THAT(Relabelled(page(62, 200, 140), lines), ElementsAre(0, 0, 0, 0, 1, 1, 1, 0, 0));
}

TEST(Relabelling, KeepsAStrokeThatDipsIntoTheNextLineWithTheStrokesNearestIt) {
  // The fourth stroke lies in the lower line's rows, 51 below the upper line, and the pen comes
  // back to the upper line after it. The nearest stroke decides; the earlier one wins a tie.
  const auto page = [](int lowerLeft) {
    return Traces{Line(0, 0, 0, 99),
                  Line(20, 0, 20, 99),
                  Line(40, 0, 40, 99),
                  Line(40, 150, 60, 199),
                  Line(60, 0, 60, 99),
                  Line(lowerLeft, 200, lowerLeft + 99, 299),
                  Line(lowerLeft + 120, 200, lowerLeft + 120, 299)};
  };
  const std::vector<int> lines = {0, 0, 0, 1, 0, 1, 1};
  EXPECT_THAT(Relabelled(page(111), lines), ElementsAre(0, 0, 0, 0, 0, 1, 1));
  EXPECT_THAT(Relabelled(page(110), lines), ElementsAre(0, 0, 0, 1, 0, 1, 1));

  // With the pen back in the upper line only after the lower one, the fourth stroke lies between
  // two of the upper line: it goes to what it lies nearest, and the other line wins a tie.
  const auto later = [](int lowerLeft) {
    return Traces{Line(0, 0, 0, 99),
                  Line(20, 0, 20, 99),
                  Line(40, 0, 40, 99),
                  Line(40, 150, 60, 199),
                  Line(lowerLeft, 200, lowerLeft + 99, 299),
                  Line(lowerLeft + 120, 200, lowerLeft + 120, 299),
                  Line(60, 0, 60, 99)};
  };
  const std::vector<int> laterLines = {0, 0, 0, 1, 1, 1, 0};
  EXPECT_THAT(Relabelled(later(111), laterLines), ElementsAre(0, 0, 0, 1, 1, 1, 0));
  EXPECT_THAT(Relabelled(later(112), laterLines), ElementsAre(0, 0, 0, 0, 1, 1, 0));
  // 100 under the upper line, and further from the lower one.
  const Traces apart = {Line(0, 0, 0, 99),      Line(20, 0, 20, 99),      Line(40, 0, 40, 99),
                        Line(40, 199, 60, 218), Line(170, 229, 269, 328), Line(290, 229, 290, 328),
                        Line(60, 0, 60, 99)};
  EXPECT_THAT(Relabelled(apart, laterLines), ElementsAre(0, 0, 0, 0, 1, 1, 0));
}

TEST(Relabelling, KeepsALastStrokeJustUnderTheOneBefore) {
  const auto page = [](int left, int right, int top) {
    return Traces{Line(0, 0, 99, 99), Line(120, 0, 219, 99), Line(left, top, right, top + 20)};
  };
  const std::vector<int> lines = {0, 0, 1};
  EXPECT_THAT(Relabelled(page(150, 190, 140), lines), ElementsAre(0, 0, 0));
  EXPECT_THAT(Relabelled(page(150, 190, 149), lines), ElementsAre(0, 0, 1));
  EXPECT_THAT(Relabelled(page(100, 140, 140), lines), ElementsAre(0, 0, 1));
  EXPECT_THAT(Relabelled(page(200, 237, 140), lines), ElementsAre(0, 0, 0));
  EXPECT_THAT(Relabelled(page(200, 238, 140), lines), ElementsAre(0, 0, 1));
}

TEST(Relabelling, MovesAStrayStrokeToTheNearerOfTwoLines) {
  // The fourth stroke hangs above the lower line's core, 51 from the upper line and 51 or 52 from
  // the rest of its own.
  const auto page = [](int lowerLeft, int top = 150) {
    return Traces{Line(0, 0, 0, 99),
                  Line(20, 0, 20, 99),
                  Line(40, 0, 40, 99),
                  Line(50, top, 60, top + 19),
                  Line(lowerLeft, top + 30, lowerLeft, top + 129),
                  Line(lowerLeft + 20, top + 30, lowerLeft + 20, top + 129),
                  Line(lowerLeft + 40, top + 30, lowerLeft + 40, top + 129)};
  };
  const std::vector<int> lines = {0, 0, 0, 1, 1, 1, 1};
  EXPECT_THAT(Relabelled(page(112), lines), ElementsAre(0, 0, 0, 0, 1, 1, 1));
  EXPECT_THAT(Relabelled(page(111), lines), ElementsAre(0, 0, 0, 1, 1, 1, 1));
  // 100 from the stroke before, which is too far to compare.
  EXPECT_THAT(Relabelled(page(161, 199), lines), ElementsAre(0, 0, 0, 1, 1, 1, 1));
}

std::vector<int> Combined(const Traces& strokes, const std::vector<int>& lines) {
  Projected projected(strokes, lines);
  cjk::CombineLowLine(projected.projection);
  EXPECT_EQ(projected.projection.lineNum, 1 + std::ranges::max(projected.Lines()));
  return projected.Lines();
}

// No stroke is larger than 300.
TEST(LineMerge, JoinsALowerLineThatIsAFragmentOrWrittenInTurns) {
  const Trace upper = Line(0, 0, 299, 299);
  // Less than a fifth of the upper line's height.
  EXPECT_THAT(Combined({upper, Line(0, 1000, 10, 1058)}, {0, 1}), ElementsAre(0, 0));
  EXPECT_THAT(Combined({upper, Line(0, 1000, 10, 1059)}, {0, 1}), ElementsAre(0, 1));
  // Of at most three strokes.
  const Trace fragment = Line(0, 1000, 10, 1058);
  EXPECT_THAT(Combined({upper, fragment, fragment, fragment}, {0, 1, 1, 1}),
              ElementsAre(0, 0, 0, 0));
  EXPECT_THAT(Combined({upper, fragment, fragment, fragment, fragment}, {0, 1, 1, 1, 1}),
              ElementsAre(0, 1, 1, 1, 1));

  // Changing lines in more than a fifth of the steps, with centres less than 390 apart.
  const Trace lower = Line(400, 350, 500, 649);
  const Trace lowerDown = Line(400, 390, 500, 689);
  EXPECT_THAT(Combined({upper, upper, upper, lower, lower}, {0, 0, 0, 1, 1}),
              ElementsAre(0, 0, 0, 0, 0));
  EXPECT_THAT(Combined({upper, upper, upper, lower, lower, lower}, {0, 0, 0, 1, 1, 1}),
              ElementsAre(0, 0, 0, 1, 1, 1));
  EXPECT_THAT(Combined({upper, lowerDown, upper, lowerDown}, {0, 1, 0, 1}),
              ElementsAre(0, 1, 0, 1));
  EXPECT_THAT(Combined({upper, lower, upper, lower}, {0, 1, 0, 1}), ElementsAre(0, 0, 0, 0));

  // Under a flat line, closer than an eighth of the largest stroke.
  const auto underFlat = [](int flatBottom, int top) {
    return Traces{Line(0, 0, 299, flatBottom), Line(0, top, 299, top + 299),
                  Line(0, top + 300, 299, top + 599)};
  };
  EXPECT_THAT(Combined(underFlat(148, 184), {0, 1, 1}), ElementsAre(0, 0, 0));
  EXPECT_THAT(Combined(underFlat(148, 185), {0, 1, 1}), ElementsAre(0, 1, 1));
  EXPECT_THAT(Combined(underFlat(149, 185), {0, 1, 1}), ElementsAre(0, 1, 1));

  // Once a line has moved up, the one that takes its place is compared with the line after it.
  EXPECT_THAT(Combined({upper, Line(0, 1000, 10, 1058), Line(0, 2000, 10, 2058)}, {0, 1, 2}),
              ElementsAre(0, 0, 1));
}

}  // namespace
}  // namespace HWR
