/*
 * Checks how stored bytes become typed values and model views. ByteWriter builds an image, and
 * ByteReader or a model's Construct takes it apart with bounds checks. The float arrays count up
 * from 0, so a getter's value is also its offset, which pins the layout. Sections that are too
 * small for their language or their counts must be refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <numeric>

#include "core/byte_writer.h"
#include "core/language.h"
#include "core/model_views.h"
#include "support/last_error.h"

namespace HWR {
namespace {

using namespace orla::test;

// Each value is its own index, so it tells where a view points.
std::vector<float> CountingFloats(size_t count) {
  std::vector<float> values(count);
  std::iota(values.begin(), values.end(), 0.F);
  return values;
}

TEST(ByteReader, ReadsAtAnyAlignment) {
  const Image image = ByteWriter().U8(7).I32(-2).F32(1.5).U16(0x0102).Finish();
  ByteReader in(image);
  EXPECT_EQ(in.U8(), 7);
  EXPECT_EQ(in.I32(), -2);
  EXPECT_EQ(in.F32(), 1.5);
  // The U16 is stored low byte first, so a single byte read gives 0x02.
  EXPECT_EQ(in.U8(), 0x02);
  EXPECT_TRUE(in.ok());
}

TEST(ByteReader, FailsForGoodOnceItWouldLeaveTheBytes) {
  const Image image(8, std::byte{1});
  // Three int32 values need 12 of the 8 bytes, and the largest count would overflow if it were
  // multiplied by the element size.
  for (const int64_t count : {int64_t{3}, int64_t{-1}, std::numeric_limits<int64_t>::max()}) {
    ByteReader in(image);
    EXPECT_TRUE(in.Array<int32_t>(count).empty());
    // Going back to a valid offset does not revive a failed reader: it gives 0, although the byte
    // there is 1.
    EXPECT_EQ(in.Seek(0).U8(), 0);
    EXPECT_FALSE(in.ok());
  }
  // The end itself is a valid position, one byte past it is not.
  EXPECT_TRUE(ByteReader(image).Seek(8).ok());
  EXPECT_FALSE(ByteReader(image).Seek(9).ok());
}

TEST(GmmModel, LaysTheJointMixtureBeforeTheCutMixture) {
  // 68 floats come first, then 280 for each mixture of 4 components: the joint one at 68 to 347,
  // the cut one at 348 to 627.
  const Image section = ByteWriter().Array(CountingFloats(628)).Finish();
  GmmModel model;
  ASSERT_EQ(model.Construct(section, kLangChineseSimplified, false), 1);
  EXPECT_EQ(model.GetMixtureNum(), 4);
  EXPECT_EQ(model.GetConjWeight(0), 68);
  EXPECT_EQ(model.GetConjMean()[0], 72);
  EXPECT_EQ(model.GetSegWeight(0), 348);
  EXPECT_EQ(model.GetSegConst(3), 627);
}

TEST(GmmModel, TakesItsComponentCountFromTheSectionSize) {
  constexpr int kRefused = -1;
  const struct {
    int language;
    bool overlaid;
    size_t size;
    int components;
  } cases[] = {
      {kLangChineseSimplified, false, 2508, 3},         {kLangChineseSimplified, false, 8 * 34, 0},
      {kLangChineseSimplified, true, 8 * 34, kRefused}, {kLangJapanese, true, 8 * 41, 0},
      {kLangKorean, false, 8 * 33 - 1, kRefused},       {kLangNumeric, false, 2512, 0},
  };
  // For plain simplified Chinese, 272 bytes are fixed and a component takes 560 over both
  // mixtures. 2508 bytes leave 2236, which is 3 whole components, and 272 leave none, which is
  // still accepted.
  for (const auto& c : cases) {
    const Image section(c.size);
    GmmModel model;
    if (model.Construct(section, c.language, c.overlaid) == 0) {
      EXPECT_EQ(Recorded(), Error(29, "GmmModel::Construct"));
    }
    EXPECT_EQ(model.IsConstructed() ? model.GetMixtureNum() : kRefused, c.components) << c.size;
  }
}

TEST(EngJudgeModel, IsRefusedUnlessItsCountsFitTheSection) {
  const auto section = [](int components) {
    ByteWriter out;
    // The counts and the five flag bytes end at byte 17, so the floats start at 20 after the
    // padding. The 16 floats suffice for one component, not for two.
    out.I32(components).I32(5).I32(2).U8(0).U8(1).U8(1).Zeros(2).Align(4).Array(CountingFloats(16));
    return out.Finish();
  };
  EngJudgeModel model;
  for (const int components : {2, -1, std::numeric_limits<int>::max()}) {
    EXPECT_EQ(model.Construct(section(components)), 0);
  }
  const Image good = section(1);
  ASSERT_EQ(model.Construct(good), 1);
  EXPECT_EQ(model.GetActiveFeatureTable(1), 1);
  EXPECT_EQ(model.GetFeatureVar(0), 2);
  EXPECT_EQ(model.GetConst(1, 0), 11);
  EXPECT_EQ(model.GetVar(1)[1], 15);
  // There are only classes 0 and 1, and an index past them gives an empty view.
  EXPECT_TRUE(model.GetMean(2).empty());
}

}  // namespace
}  // namespace HWR
