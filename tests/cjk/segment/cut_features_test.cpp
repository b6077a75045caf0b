#include "cjk/segment/cuts/cut_features.h"

#include <gmock/gmock.h>

#include <random>

#include "cjk/segment/cuts/feature_scale.h"
#include "cjk/segment/cuts/pen_features.h"
#include "grouped_line.h"

namespace HWR::segment {
namespace {

using namespace orla::test;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Features = std::vector<int16_t>;

constexpr int16_t kNone = kMissingFeature;

// With a core height of 64, a length is its own feature.
Features FeaturesOf(GroupedLine& drawn, Span span) {
  drawn.line.coreHeight = 64;
  const LineLayout layout(drawn.line, drawn.Groups(), drawn.Profile());
  Cut cut(layout, span.first);
  while (cut.span != span) cut.JoinNextGroup();
  const SpanTable spans = drawn.Spans();
  const SgmntStructFeature describer(spans, *drawn.memory);
  Features features;
  EXPECT_TRUE(drawn.request.Overlaid ? describer.SetGmmFeaturesOL(cut, features)
                                     : describer.SetGmmFeatures(cut, features));
  return features;
}

Features Slice(const Features& features, int first, int last) {
  return {features.begin() + first, features.begin() + last + 1};
}

TEST(CutFeatures, DescribeASpanBetweenTwoNeighbours) {
  // The span is x 60..124, y 0..64, with a gap of 8 inside, of 20 before and of 16 behind it.
  GroupedLine drawn({Cross(0, 40, 8, 48), Cross(60, 24), Cross(92, 32), Cross(140, 40, 16, 32)},
                    kLangChineseSimplified);
  ASSERT_EQ(drawn.ScoreCuts(), kOk);
  const int rival = drawn.Spans().RecordIndex({2, 2});
  drawn.memory->SpanConfidence[rival] = 300;
  drawn.memory->SpanBestDist[rival] = 7;
  drawn.memory->SpanConfidence[drawn.Spans().RecordIndex({3, 1})] = 900;  // shares no ink

  const Features f = FeaturesOf(drawn, {1, 2});
  ASSERT_EQ(f.size(), 89u);
  // Its mean x is (24 x 72 + 26 x 108) / 50 = 90.
  // The pen moves from (20, 56) to (60, 32), and from (108, 64) to (140, 32).
  EXPECT_THAT(Slice(f, 0, 7), ElementsAre(-20, -20, -20, 0, 24, 4, -16, 0));
  EXPECT_THAT(Slice(f, 32, 39), ElementsAre(64, 64, 68, 16, 70, 128, 63, 64));
  EXPECT_THAT(Slice(f, 43, 51), ElementsAre(8, 8, 9 * 64 / 20, 16, 16 * 64 / 20, 32, 0, 32, -32));
  EXPECT_THAT(Slice(f, 52, 61), ElementsAre(-8, 8, 56, 56, 124, -16, 16, 48, 48, 120));
  EXPECT_THAT(Slice(f, 62, 65), ElementsAre(300, 7, 125, 100));
  EXPECT_THAT(Slice(f, 74, 79), ElementsAre(40, -24, 32, -32, 126, 126));
}

TEST(CutFeatures, BorrowOrGoMissingAtTheEndsOfTheLine) {
  GroupedLine drawn({Cross(0, 24), Cross(32, 32, 8, 48)}, kLangJapanese);
  ASSERT_EQ(drawn.ScoreCuts(), kOk);

  const Features first = FeaturesOf(drawn, {0, 1});
  EXPECT_EQ(Slice(first, 0, 11), Slice(first, 16, 27));
  EXPECT_EQ(Slice(first, 52, 56), Slice(first, 57, 61));
  EXPECT_THAT(Slice(first, 74, 75), ElementsAre(kNone, kNone));
  EXPECT_EQ(first[78], first[79]);

  const Features last = FeaturesOf(drawn, {1, 1});
  EXPECT_EQ(Slice(last, 16, 19), Slice(last, 0, 3));
  EXPECT_EQ(Slice(last, 24, 31), Slice(last, 8, 15));

  const Features whole = FeaturesOf(drawn, {0, 2});
  for (const auto& [from, to] : {std::pair(0, 11), {16, 19}, {24, 31}, {47, 47}, {50, 61}}) {
    EXPECT_THAT(Slice(whole, from, to), testing::Each(kNone)) << from;
  }
  EXPECT_THAT((Features{whole[35], whole[41], whole[46], whole[48]}), ElementsAre(8, 8, 8, 16));
}

TEST(CutFeatures, MeasureOverlapsInOverlaidWriting) {
  GroupedLine drawn({Cross(0, 64), Cross(8, 40), Cross(24, 32), Cross(16, 40)},
                    kLangChineseSimplified, true);
  ASSERT_EQ(drawn.ScoreCuts(), kOk);
  const Features f = FeaturesOf(drawn, {1, 2});  // x 8..56
  ASSERT_EQ(f.size(), 90u);
  EXPECT_THAT(Slice(f, 32, 39), ElementsAre(48, 64, 100, 47, 48, 0, -32, -32));
  EXPECT_THAT(Slice(f, 79, 80), ElementsAre(48, 48));
  // The span overlaps by 24 inside, by 56 with the group before it and by 40 with the next.
  EXPECT_THAT(Slice(f, 86, 88), ElementsAre(25 * 64 / 56, 24 * 64 / 40, 32));
}

TEST(CutFeatures, MeasureTheShapeGapPastAGroupThatStaysOut) {
  // Behind group 2, group 0 joins the left side though group 1 does not: the outlines are 10
  // apart. The gaps behind groups 0 and 1 are -75 and 12, so the span of groups 0 to 2 has the
  // inner shape gap 12, and 12 x 64 / 10 is its ratio.
  for (const bool overlaid : {false, true}) {
    GroupedLine drawn({{Line(100, 0, 150, 64)},
                       {Line(0, 30, 130, 30)},
                       {Line(140, 0, 140, 64)},
                       {Line(160, 0, 160, 64)}},
                      overlaid ? kLangChineseSimplified : kLangJapanese, overlaid);
    ASSERT_EQ(drawn.ScoreCuts(), kOk);
    const int first = overlaid ? 82 : 40;
    EXPECT_THAT(Slice(FeaturesOf(drawn, {0, 3}), first, first + 2), ElementsAre(12, 10, 76))
        << overlaid;
  }
}

TEST(FeatureScale, CapsLargeValuesAndOrdersOverlaps) {
  EXPECT_EQ(GetNormalizedFeature(156, 1), 9984);
  EXPECT_EQ(GetNormalizedFeature(157, 1), kNone);
  EXPECT_EQ(GetNormalizedFeature(-200, 1), -12800);
  EXPECT_EQ(GetNormalizedFeature(Square(60000), Square(60000)), 64);
  EXPECT_EQ(GetGapDistanceRatio(0, 3), 192);
  EXPECT_EQ(GetGapDistanceRatio(-4, 2), 32);
  EXPECT_EQ(GetGapDistanceRatio(-4, -2), 128);
}

TEST(Curvature, IsTheSineOfTheTurn) {
  const Trace down = {{0, 0}, {0, 2}, {0, 5}};
  const struct {
    Trace next;
    int16_t value;
  } cases[] = {
      {{{9, 9}, {6, 9}, {4, 9}}, -127}, {{{900, 9}, {500, 9}, {4, 9}}, -127},
      {{{9, 9}, {9, 6}, {9, 4}}, 0},    {{{9, 9}, {10, 11}, {12, 13}}, 127 * 76 >> 7},
      {{{9, 9}, {9, 6}}, kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetCurvatureFeature(MakeInk({down, c.next}), 2, 4), c.value);
}

TEST(Resampling, FillsInStrokesAndAlwaysListsTheirStarts) {
  using Pair = ResampledInk::Pair;
  const auto filled =
      SgmntStrokeInfo::Interpolation(MakeInk({{{0, 0}, {0, 0}, {2, 1}}, Dot(60000, 1)}), 1, 2);
  const Pair end = ResampledInk::kStrokeEnd;
  EXPECT_EQ(filled.pairs,
            (std::vector<Pair>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, end, {120000, 2}, end}));
  EXPECT_THAT(filled.strokeStarts, ElementsAre(0, 6, 8));

  const auto tooLong =
      SgmntStrokeInfo::Interpolation(MakeInk({Dot(1, 1), {{0, 0}, {600, 0}}}), 1, 60);
  EXPECT_TRUE(tooLong.unchanged);
  EXPECT_THAT(tooLong.strokeStarts, ElementsAre(0, 2, 5));
}

TEST(Bitmap, ShiftsTheBottomCellOfTheLeftColumn) {
  const ResampledInk::Pair ink[] = {{0, 40},  {30, 40}, {60, 40}, {0, 60},
                                    {60, 60}, {0, 0},   {61, 0}};
  EXPECT_THAT(SgmntStrokeInfo::GetCurBitMap(ink, 1, {0, 60, 0, 60}),
              ElementsAreArray({1, 0, 0, 0, 1, 1, 1, 0, 1}));
}

TEST(ShapeDistance, FollowsOutlinesUnlessTheInkIsFlatOrTiny) {
  const struct {
    Trace left, right;
    int coreHeight, normal, overlaid;
  } cases[] = {
      {Line(0, 0, 0, 64), Line(20, 0, 20, 64), 64, 20, 20},
      // Each side reaches only into a band of its own: half a width, or a quarter, is added.
      {Line(0, 0, 32, 0), Line(40, 0, 40, 64), 64, (2 * 8 + 7 * 24) / 9, (8 + 7 * 16) / 8},
      {Line(0, 0, 32, 0), Line(40, 0, 40, 64), 15, 8, 8},
      {Line(0, 0, 32, 0), Line(40, 40, 56, 40), 64, 8 + 4 + 2, 8 + 4 + 2},
  };
  for (const auto& c : cases) {
    const GroupedLine drawn({{c.left}, {c.right}}, kLangJapanese);
    EXPECT_EQ(SgmntStrokeInfo::GetShapeDis(drawn.line, drawn.Groups(), 0, c.coreHeight), c.normal);
    EXPECT_EQ(SgmntStrokeInfo::GetGroupShapeDis2(drawn.line, drawn.Groups(), 0, c.coreHeight),
              c.overlaid);
  }
}

// Groups come in writing order, so a neighbour two away may lie within a core height while the
// nearer one does not. It joins on its own; the ink that faces the gap is then that of the joined
// groups and never that of the one left out.
TEST(ShapeDistance, JoinsEachNeighbourOnItsOwn) {
  const struct {
    const char* what;
    std::vector<GroupedLine::Group> groups;
    int boundary, normal, overlaid;
  } cases[] = {
      // Group 0 widens the left side to 150: the gap shrinks from 20 to 10.
      {"left box",
       {{Line(100, 0, 150, 64)},
        {Line(0, 30, 130, 30)},
        {Line(140, 0, 140, 64)},
        {Line(160, 0, 160, 64)}},
       2,
       10,
       10},
      {"right box",
       {{Line(0, 0, 0, 64)}, {Line(20, 0, 20, 64)}, {Line(30, 30, 160, 30)}, {Line(10, 0, 60, 64)}},
       0,
       10,
       10},
      // The side spans 100..156 and group 2 is 12 wide, so ink from 150 on (a quarter: 153)
      // reaches the gap: group 0's in the top band, group 2's at 152 in the seven others.
      // 2 x 4 + 7 x 2 x 8 over 16 weights; (4 + 7 x 7) / 8 overlaid.
      {"left ink",
       {{Line(100, 0, 156, 0)},
        {Line(0, 30, 130, 30)},
        {Line(152, 0, 152, 64), Line(140, 64, 152, 64)},
        {Line(160, 0, 160, 64)}},
       2,
       7,
       6},
      {"right ink",
       {{Line(40, 0, 40, 64)},
        {Line(48, 0, 48, 64), Line(60, 64, 48, 64)},
        {Line(200, 30, 70, 30)},
        {Line(100, 0, 44, 0)}},
       0,
       7,
       6},
  };
  for (const auto& c : cases) {
    const GroupedLine drawn(c.groups, kLangJapanese);
    EXPECT_EQ(SgmntStrokeInfo::GetShapeDis(drawn.line, drawn.Groups(), c.boundary, 64), c.normal)
        << c.what;
    EXPECT_EQ(SgmntStrokeInfo::GetGroupShapeDis2(drawn.line, drawn.Groups(), c.boundary, 64),
              c.overlaid)
        << c.what;
  }
}

// The shape distance step by step, as plainly as it can be said: each neighbour is tried on its
// own, and a side's ink is that of the groups that joined it.
struct PlainSide {
  RectHcr box;
  std::vector<Point> ink;
  int width;
};

PlainSide PlainSideOf(const GroupedLine& drawn, int group) {
  const stTemplatePreSegHcr& of = drawn.Groups()[group];
  PlainSide side{of.box, {}, of.box.MaxX - of.box.MinX};
  const int start = drawn.line.strokeInfo[of.firstStroke].start;
  for (int n = 0; n < of.pointNum + of.strokeNum; ++n)
    side.ink.push_back(drawn.line.points[start + n]);
  return side;
}

// `normal` picks the form of normal writing, else that of overlaid writing.
int PlainShapeDistance(const GroupedLine& drawn, int i, int h, bool normal) {
  const auto& groups = drawn.Groups();
  const int g = static_cast<int>(groups.size());
  PlainSide left = PlainSideOf(drawn, i);
  for (const int other : {i - 1, i - 2}) {
    if (other >= 0 && left.box.MaxX - groups[other].box.MinX < h) {
      const PlainSide more = PlainSideOf(drawn, other);
      left.box.Include(more.box);
      left.ink.insert(left.ink.end(), more.ink.begin(), more.ink.end());
    }
  }
  PlainSide right = PlainSideOf(drawn, i + 1);
  for (const int other : {i + 2, i + 3}) {
    if (other < g && groups[other].box.MaxX - right.box.MinX < h) {
      const PlainSide more = PlainSideOf(drawn, other);
      right.box.Include(more.box);
      right.ink.insert(right.ink.end(), more.ink.begin(), more.ink.end());
    }
  }
  const int gapX = right.box.MinX - left.box.MaxX;
  const int yLo = std::min(left.box.MinY, right.box.MinY);
  const int yHi = std::max(left.box.MaxY, right.box.MaxY);
  const int span = yHi - yLo;
  if (right.box.MaxY - right.box.MinY < (h >> 2) && left.box.MaxY - left.box.MinY < (h >> 2)) {
    if (span < (h >> 1) || h < 16) return gapX;
    return gapX + (left.width >> 3) + (right.width >> 3);
  }
  if (h < 16) return gapX;

  // The largest x of the left ink, or the smallest of the right ink, in [top, bottom).
  const auto extreme = [](const std::vector<Point>& ink, int top, int bottom, bool largest) {
    std::optional<int> found;
    for (const Point p : ink) {
      if (p.x == 0xFFFF || p.y < top || p.y >= bottom) continue;
      if (!found || (largest ? p.x > *found : p.x < *found)) found = p.x;
    }
    return found;
  };
  if (normal) {
    int sum = 0;
    int count = 0;
    for (int k = 0; k < 8; ++k) {
      const int top = yLo + ((k + 1) * span) / 8 - span / 8;
      const int bottom = yLo + ((k + 2) * span) / 8 - span / 8;
      const int leftLimit = left.box.MaxX - left.width / 2;
      const int rightLimit = right.box.MinX + right.width / 2;
      int lx = leftLimit;
      int weight = 1;
      if (const auto found = extreme(left.ink, top, bottom, true)) {
        lx = std::max(*found, leftLimit);
        weight = *found >= leftLimit ? 2 : 1;
      }
      int rx = rightLimit;
      int factor = 1;
      const auto found = extreme(right.ink, top, bottom, false);
      if (!found || rightLimit < *found) {
        weight = 1;
      } else {
        rx = *found;
        factor = weight;
      }
      sum += (rx - lx) * factor;
      count += weight;
    }
    return sum / count;
  }
  const int band = span >> 3;
  int sum = 0;
  for (int k = 0; k < 8; ++k) {
    const int top = yLo + k * band;
    const int leftLimit = left.box.MaxX - left.width / 4;
    const int rightLimit = right.box.MinX + right.width / 4;
    const auto lx = extreme(left.ink, top, top + band, true);
    const auto rx = extreme(right.ink, top, top + band, false);
    sum +=
        (rx ? std::min(*rx, rightLimit) : rightLimit) - (lx ? std::max(*lx, leftLimit) : leftLimit);
  }
  return sum >> 3;
}

TEST(ShapeDistance, AgreesWithThePlainStepsOnRandomLines) {
  std::mt19937 random(7);
  const auto draw = [&](int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
  };
  for (int trial = 0; trial < 3000; ++trial) {
    // Groups in writing order, which need not be the order of their places.
    std::vector<GroupedLine::Group> groups(draw(2, 6));
    for (GroupedLine::Group& group : groups) {
      const int x = draw(0, 240);
      const int y = draw(0, 40);
      const int width = draw(0, 80);
      const int height = draw(0, 80);
      for (int stroke = draw(1, 3); stroke > 0; --stroke) {
        Trace trace;
        for (int point = draw(1, 8); point > 0; --point) {
          trace.push_back({static_cast<uint16_t>(x + draw(0, width)),
                           static_cast<uint16_t>(y + draw(0, height))});
        }
        group.push_back(trace);
      }
    }
    GroupedLine drawn(groups, kLangJapanese);
    if (trial % 2 == 1) CalculateRectByCenterOfGravity(drawn.memory->PreSegGroups.groups);
    const int h = draw(1, 120);
    const int boundary = draw(0, static_cast<int>(groups.size()) - 2);
    ASSERT_EQ(SgmntStrokeInfo::GetShapeDis(drawn.line, drawn.Groups(), boundary, h),
              PlainShapeDistance(drawn, boundary, h, true))
        << trial;
    ASSERT_EQ(SgmntStrokeInfo::GetGroupShapeDis2(drawn.line, drawn.Groups(), boundary, h),
              PlainShapeDistance(drawn, boundary, h, false))
        << trial;
  }
}

TEST(GroupArea, UsesGrowingCellsAndHalfThePoints) {
  // The cells end at 4, 8, 16 and 28.
  const Trace ink = {{0, 0}, {3, 2}, {9, 9}, {15, 14}, {5, 5}, {7, 7}};
  const stTemplatePreSegHcr group{.box = {0, 16, 0, 16}, .box2 = {}, .pointNum = 7};
  EXPECT_EQ(GetGroupArea(ink, group, 16, 16), 3 * 2 + 6 * 5);
}

TEST(GroupBoxes, AreDrawnInOnTheSideFarFromTheMean) {
  const struct {
    int meanX, meanY;
    RectHcr box;
  } cases[] = {{70, 70, {10, 100, 0, 100}}, {30, 30, {0, 90, 0, 90}}, {61, 39, {0, 100, 0, 100}}};
  for (const auto& c : cases) {
    stTemplatePreSegHcr group{
        .box = {0, 100, 0, 100}, .box2 = {}, .meanX = c.meanX, .meanY = c.meanY};
    CalculateRectByCenterOfGravity({&group, 1});
    EXPECT_EQ(group.box, c.box);
  }
}

}  // namespace
}  // namespace HWR::segment
