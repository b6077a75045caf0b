#include <gmock/gmock.h>

#include "cjk/common/work_memory.h"
#include "cjk/recog/lines/page.h"
#include "cjk/recog/presegment/block_scan.h"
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

// The upright 3 stands inside the block of 0 and 1, and the upright 4 after it lies over that block
// from edge to edge. It ties 3 in only when it lies over the block for more than 0.8 of its width,
// which counts both edge columns: at 6 columns, not at 5. Pre-segmentation measures from edge to
// edge, and so ties 3 in at 5 columns too.
TEST(CjkSymbolGrouping, MeasuresTheStrokeAfterAnInnerUprightByItsWidth) {
  const auto line = [](int columns) {
    auto strokes =
        MeasureStrokes(MakeInk({Line(23, 30, 18, 42), Line(0, 6, 48, 22), Line(57, 6, 37, 37),
                                Line(32, 29, 32, 39), Line(48, 9, 49 - columns, 46)}));
    const StrokeType types[] = {
        StrokeType::kUpperRightToLowerLeft, StrokeType::kUpperLeftToLowerRight,
        StrokeType::kUpperRightToLowerLeft, StrokeType::kVertical, StrokeType::kVertical};
    for (size_t i = 0; i < strokes.size(); ++i) strokes[i].type = types[i];
    return strokes;
  };
  const auto sizes = [](SegParam& seg) {
    seg.Construct();
    seg.SetAveDist(4);
    seg.SetMaxWidth(20);
    seg.SetMaxHeight(39);
    seg.SetAveHeight(59);
    seg.SetDistGravX(29);
    seg.SetMaxCharWidth(26);
  };
  const auto groupStarts = [&](int columns, int language) {
    SegParam seg;
    sizes(seg);
    std::vector<int> starts;
    for (const auto& group : cjk::GroupStrokesForSymbols(line(columns), seg, language)) {
      starts.push_back(group.firstStroke);
    }
    return starts;
  };
  for (const int16_t language : {kLangChineseSimplified, kLangChineseTaiwan}) {
    EXPECT_THAT(groupStarts(5, language), ElementsAre(0, 2, 4)) << language;
    EXPECT_THAT(groupStarts(6, language), ElementsAre(0, 4)) << language;
  }

  for (const int columns : {5, 6}) {
    auto plain = line(columns);
    for (stStrokeInfoHcr& stroke : plain) {
      stroke.adjBox = stroke.box;
      stroke.adjWidth = stroke.width;
    }
    SegParam seg;
    sizes(seg);
    cjk::presegment::Cuts cuts(plain.size(), cjk::presegment::Cut::kUndecided);
    cjk::presegment::BlockScan(plain, seg, 100, cuts).Run(kLangChineseSimplified);
    EXPECT_THAT(cjk::presegment::RunEnds(cuts), ElementsAre(4, 5)) << columns;
  }
}

}  // namespace
}  // namespace HWR
