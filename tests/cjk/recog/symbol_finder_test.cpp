#include <gmock/gmock.h>

#include "cjk/common/work_memory.h"
#include "cjk/recog/lines/page.h"
#include "cjk/recog/symbols/symbol_grouping.h"
#include "core/stroke_common.h"
#include "ink/marked_ink.h"
#include "ink/synthesizer.h"
#include "scr/scr_interface.h"
#include "support/last_error.h"
#include "support/pictures.h"
#include "support/sample_glyphs.h"
#include "writers/recog_library_writer.h"

namespace HWR {
namespace {

using namespace orla::test;
using namespace orla::tools;
using testing::ElementsAre;

constexpr int16_t kLanguages[] = {kLangChineseSimplified, kLangChineseTaiwan, kLangJapanese,
                                  kLangKorean};

// A request that looks for pictures, line after line.
struct PictureRequest {
  explicit PictureRequest(int16_t language) {
    param.LangID = language;
    param.MaxStrokeNum = kMaxLineStrokes;
    param.CodeRange = kRangeChinesePictures | kRangeJapanesePictures | kRangeKoreanPictures;
    param.Memory = std::make_shared<stGlobalMemoryHcr>();
    param.Memory->SCRBuffer = std::make_unique<scr::WorkBuffer>();
    SCRInterface::RecognizeInitEx(*param.Memory->SCRBuffer, scr::kWorkBufferSize, library, 0, 0,
                                  16384, 16384);
  }

  // The strokes that are left as text.
  std::vector<int32_t> Process(StrokePointList ink) {
    ink.pop_back();
    std::vector<stStrokeInfoHcr> records(ink.size());
    SegParam statistics;
    statistics.Construct();
    stPrepLineInfoHcr line;
    line.raw = {ink, records};
    line.segParam = &statistics;
    MTCStrokeCommon::GetStrokeInfo(line.raw, statistics, kMaxLineStrokes, ScanMode::kLine);
    EXPECT_EQ(PreprocCJK::ProcessForOneLine(line, param), 0);
    return line.keptStrokes;
  }

  std::u16string Codes() const {
    std::u16string codes;
    for (int i = 0; i < param.SymbolNum; ++i) codes += param.SymbolInfo[i].code;
    return codes;
  }

  Image library = WriteRecogLibrary(FixedAnswerLibrary({{u'口', 100}}));
  stGlobalParamHcr param;
};

TEST(CjkSymbolFinder, TakesEachPictureOutOfTheLine) {
  for (const int16_t language : kLanguages) {
    PictureRequest request(language);
    EXPECT_THAT(request.Process(MakeInk(PictureRow(u"+☆⌾+♡☺"))), ElementsAre(0, 1, 5, 6));
    EXPECT_EQ(request.Codes(), u"\xF892\xF893\xF894\xF895") << language;
  }
}

TEST(CjkSymbolFinder, LeavesTextAndAsterisksAlone) {
  SeededRandom random(9);
  for (const int16_t language : kLanguages) {
    PictureRequest request(language);
    request.Process(MarkedInk(Synthesize(u"口日中のあ영O@", SampleGlyphs(), CjkStyle(), random)));
    request.Process(MakeInk({Line(60, 0, 60, 120), Line(5, 30, 115, 92), Line(115, 28, 5, 90)}));
    EXPECT_EQ(request.Codes(), u"") << language;
  }
}

TEST(CjkSymbolFinder, StopsAtSixteenInARequest) {
  PictureRequest request(kLangJapanese);
  const StrokePointList ink = MakeInk(PictureRow(u"☆☆☆☆☆☆☆☆☆"));
  EXPECT_TRUE(request.Process(ink).empty());
  EXPECT_THAT(request.Process(ink), ElementsAre(7, 8));
  EXPECT_EQ(request.Process(ink).size(), 9U);
  EXPECT_EQ(request.param.LineSymbolNum, 0);
}

TEST(CjkSymbolFinder, LeavesTheLineAsTextWhenTheClassifierFails) {
  PictureRequest request(kLangKorean);
  request.param.Memory->SCRBuffer->scratchSize = 0;
  EXPECT_THAT(request.Process(MakeInk(Picture(u'☆'))), ElementsAre(0));
  EXPECT_EQ(Recorded(), Error(1, "SFindSymForCJK::Detect"));
}

TEST(CjkSymbolGrouping, TraditionalSkipsTheStrokeAfterAComma) {
  const auto strokes =
      MeasureStrokes(MakeInk({Polyline({{0, 0}, {100, 0}, {100, 100}}), Line(125, 85, 110, 105),
                              Line(200, 50, 300, 50), Line(250, 0, 250, 100)}));
  const auto groupCount = [&](int language) {
    SegParam seg;
    seg.Construct();
    seg.SetAveDist(20);
    seg.SetMaxWidth(100);
    seg.SetMaxHeight(100);
    return cjk::GroupStrokesForSymbols(strokes, seg, language).size();
  };
  EXPECT_EQ(groupCount(kLangChineseSimplified), 3U);
  EXPECT_EQ(groupCount(kLangChineseTaiwan), 4U);
}

}  // namespace
}  // namespace HWR
