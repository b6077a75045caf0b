/*
 * One case drives LineInk through a gap and two moves and checks what its records keep.
 */
#include "eur/common/line_ink.h"

#include <gtest/gtest.h>

#include "support/ink_builder.h"

namespace HWR::eur {
namespace {

using namespace orla::test;

TEST(LineInk, StrokesKeepTheirSourceThroughGapsAndMoves) {
  const Trace bar = {{1, 2}, {9, 3}};
  LineInk line = LineInk::FromPairs(MakeInk({bar, {}, Dot(5, 5), Dot(7, 7)}));
  // The empty stroke is dropped but still counts as source 1, so the sources run 0, 2, 3, then 2,
  // 3, 0, then 3, 2, 0.
  line.MoveStroke(0, 2);
  line.MoveStroke(1, 0);

  EXPECT_EQ(line.Pairs(), MakeInk({Dot(7, 7), Dot(5, 5), bar}));
  EXPECT_EQ(line.PairCount(), 8);
  const auto records = line.Records();
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records[0].srcStrokeIdx, 3);
  EXPECT_EQ(records[2].srcStrokeIdx, 0);
  EXPECT_EQ(records[2].strokeIdx, 2);
  EXPECT_EQ(records[2].firstPoint, 4);
  EXPECT_EQ(records[2].Box(), (RectHcr{1, 9, 2, 3}));
}

}  // namespace
}  // namespace HWR::eur
