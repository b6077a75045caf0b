// From written ink to the frames of an HMM.
#include <gtest/gtest.h>

#include "eur/frontend/line_frames.h"
#include "support/ink_builder.h"

namespace HWR::frontend {
namespace {

using namespace orla::test;

TEST(LateMarks, GetTheirFramesBesideTheirLetter) {
  // A word in one stroke, and then a dot over its second tooth.
  Trace corners;
  for (uint16_t x = 100; x < 800; x += 100) {
    corners.insert(corners.end(), {{x, 300}, {static_cast<uint16_t>(x + 50), 200}});
  }
  const auto ink = MakeInk({Polyline(corners), Line(248, 140, 254, 146)});
  constexpr int kEnglish = 10;
  LineFrames frames;
  ASSERT_EQ(FramesOfLine(decoder::ModelKind::kHmm, kEnglish, 0x03, ink, frames), 0);
  std::vector<int> order = frames.sourceStrokes;
  EXPECT_EQ(frames.values.size(), order.size() * kHmmFrameSize);
  order.erase(std::ranges::unique(order).begin(), order.end());
  EXPECT_EQ(order, (std::vector{0, 1, 0}));
}

}  // namespace
}  // namespace HWR::frontend
