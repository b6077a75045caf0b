/*
 * Appends five lines in turn to one decoder stream and checks the numbering that results. Decoded
 * lines add their pairs, frames and pieces to the stream, while dots and symbols just note where
 * in it they stand. The calls must follow the order of the lines, since an offset depends on what
 * came before.
 */
#include "eur/recog/line_stream.h"

#include <gtest/gtest.h>

#include "eur/common/line_ink.h"
#include "support/ink_builder.h"

namespace HWR::eur {
namespace {

using namespace orla::test;
using frontend::DecoderLine;

DecoderLine Text(const std::vector<Trace>& traces, std::vector<int32_t> segPoints = {}) {
  DecoderLine line;
  line.points = MakeInk(traces);
  line.pieces = LineInk::FromPairs(line.points).Records();
  line.segPoints = std::move(segPoints);
  return line;
}

TEST(LineStream, NumbersPairsAndFramesAcrossLinesThatAreNotDecoded) {
  const Trace three{{0, 0}, {1, 1}, {2, 2}};
  DecoderLine dot;
  dot.isDot = true;
  DecoderLine symbols;
  symbols.symbols.resize(1);
  DecoderLine second = Text({three}, {-1, 2});
  second.fullStops.resize(1);
  second.baseline.baseLine = 40;
  std::vector lines{dot, Text({three, three}, {2, 3, 5}), symbols, second, dot};

  stGlobalParamHcr param;
  stGlobalInfoEurHcr info(param);
  for (int i = 0; i < 5; ++i) AppendLine(info, {i, 10 * i, i == 4}, lines[i]);

  EXPECT_EQ(info.points, MakeInk({three, three, three}));
  EXPECT_EQ(info.lineStrokeNum, std::vector({2, 1}));
  // The first text line has six points, so the second's -1 and 2 become -7 and 8: the shift keeps
  // the sign.
  EXPECT_EQ(info.segPoints, std::vector({2, 3, 5, -7, 8}));
  EXPECT_EQ(info.pieces.back().firstPoint, 8);
  EXPECT_EQ(info.lastBaseline.baseLine, 40);
  ASSERT_EQ(info.dotLineList.size(), 2U);
  // An offset is the index of the last pair so far: -1 before any, 7 after two strokes of four
  // pairs, 12 once the closing pair is in.
  EXPECT_EQ(info.dotLineList[0].pairOffset, -1);
  EXPECT_EQ(info.dotLineList[1].pairOffset, 12);
  EXPECT_EQ(info.dotLineList[1].strokeIdx, 40);
  EXPECT_TRUE(info.symbolList.at(0).wholeLine);
  EXPECT_EQ(info.symbolList.at(0).pairOffset, 7);
  EXPECT_EQ(info.fullStopList.at(0).decodedLine, 1);
  EXPECT_EQ(info.fullStopList.at(0).lineIndex, 3);
}

}  // namespace
}  // namespace HWR::eur
