#include <gmock/gmock.h>

#include "cjk/common/work_memory.h"
#include "cjk/recog/lines/page.h"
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
  std::vector<int> CutByRules() {
    std::vector<stStrokeInfoHcr> records(ink.size());
    SegParam statistics;
    statistics.Construct();
    stPrepPageInfoHcr page{.data = {std::span(ink).first(ink.size() - 1), records},
                           .segParam = &statistics};
    EXPECT_EQ(PreprocCJK::ProcessForPage(page, param), 0);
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

}  // namespace
}  // namespace HWR
