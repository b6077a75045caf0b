/*
 * Checks the frames made from a line of ink: the pen steps between points, the stroke that each
 * frame comes from, and lines that yield no frames or an error.
 */
#include "eur/frontend/line_frames.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ink_builder.h"

namespace HWR::frontend {
namespace {

using namespace orla::test;
using decoder::ModelKind;

TEST(LineFrames, PenStepsJumpBetweenStrokesAndMarkTheirEnds) {
  // Each point gives its step in x and y and a 1 if it ends a stroke. The third is 3, 6, 0: the
  // jump from 7, 4 to 10, 10.
  EXPECT_EQ(PenSteps(MakeInk({{{5, 5}, {7, 4}}, {{10, 10}, {10, 13}}})),
            std::vector<float>({0, 0, 0, 2, -1, 1, 3, 6, 0, 0, 3, 1}));
}

TEST(LineFrames, NameTheirStrokesAsWritten) {
  std::vector<Trace> traces;
  for (const int x : {100, 200, 400, 500, 300}) traces.push_back(Circle(x, 200, 40));
  for (const ModelKind kind : {ModelKind::kRecurrent}) {
    LineFrames frames;
    ASSERT_EQ(FramesOfLine(kind, kLangEnglishUs, 0x1F, MakeInk(traces), frames), kOk);
    std::vector<int>& sources = frames.sourceStrokes;
    EXPECT_EQ(frames.values.size(), sources.size() * frames.frameSize);
    // This drops neighbouring repeats, so a stroke whose frames were scattered would show up
    // twice. The size is checked first, because sources refers to the list inside frames.
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    EXPECT_EQ(sources, std::vector({0, 1, 4, 2, 3}));
  }
}

TEST(LineFrames, ADotHasNoneAndAnOverlongLineIsRefused) {
  LineFrames frames;
  EXPECT_EQ(FramesOfLine(ModelKind::kHmm, kLangFrench, 0x1F, MakeInk({Dot(9, 9)}), frames), kOk);
  EXPECT_TRUE(frames.values.empty());
  EXPECT_EQ(FramesOfLine(ModelKind::kHmm, kLangFrench, 0x1F, MakeInk({Trace(32766)}), frames),
            LinePreproc::kErrLineTooLong);
}

}  // namespace
}  // namespace HWR::frontend
