/*
 * Checks the way from ink to ranked matches step by step: direction grids, pooling into bytes,
 * projection, distances and sorting. Record and Grid build input and expected weights by hand, so
 * that a grid can be compared cell by cell, and pooling is compared with a plain Gaussian worked
 * out here. Results are compared exactly, without tolerance.
 */
#include <cmath>
#include <numbers>

#include "core/hwr_math.h"
#include "scr/bound_library.h"
#include "scr/raw_features.h"
#include "scr/vector_math.h"
#include "support/last_error.h"

namespace orla::test {
namespace {

using namespace HWR;
using namespace HWR::SCRFeature;
using namespace HWR::SCRRecogCommon;
using scr::DirectionGrid;

KQW_ONLINE_CHAR_DATA Record(const std::vector<ByteInk>& strokes) {
  KQW_ONLINE_CHAR_DATA record;
  for (const ByteInk& stroke : strokes) {
    for (const BytePoint point : stroke) {
      record.pointX[record.pointNum] = point.x;
      record.pointY[record.pointNum++] = point.y;
    }
    // Each entry after the first holds the number of points so far: strokes of 2 and 1 points put
    // 2 and 3 into entries 1 and 2.
    record.strokeStart[++record.strokeNum] = record.pointNum;
  }
  return record;
}

struct Cell {
  int plane, row, column;
  uint32_t weight;
};

DirectionGrid Grid(const std::vector<Cell>& cells) {
  DirectionGrid grid{};
  // A plane has 13 columns to a row. A cell listed twice keeps the last weight, as weights are set
  // and not added.
  for (const Cell& cell : cells) grid[cell.plane][13 * cell.row + cell.column] = cell.weight;
  return grid;
}

TEST(DirectionFeatures, SplitEachMoveBetweenTwoPlanes) {
  // A grid cell is 5 units wide, and a point on a move straight along one plane weighs 200. From
  // (0, 10) to (10, 10), the points x = 0, 2 and 4 fall into column 0, 6 and 8 into column 1, and
  // 10 into column 2: 600, 400 and 200.
  const struct {
    ByteInk stroke;
    std::vector<Cell> cells;
  } cases[] = {
      {{{7, 12}}, {{7, 2, 1, 200}}},
      {{{0, 10}, {10, 10}}, {{0, 2, 0, 600}, {0, 2, 1, 400}, {0, 2, 2, 200}}},
      {{{0, 0}, {0, 4}}, {{6, 0, 0, 600}}},
      {{{10, 10}, {0, 0}}, {{3, 2, 2, 200}, {3, 1, 1, 400}, {3, 0, 0, 600}}},
      {{{0, 0}, {3, 1}}, {{7, 0, 0, 3 * 92}, {0, 0, 0, 3 * 124}}},
      // 117 degrees, through (6, 8), (5, 6), (4, 4), (3, 2) and (2, 0).
      {{{6, 8}, {2, 0}},
       {{2, 1, 1, 2 * 87}, {3, 1, 1, 2 * 128}, {2, 0, 0, 3 * 87}, {3, 0, 0, 3 * 128}}},
  };
  for (const auto& c : cases) {
    // The grid goes in without values, so the function itself has to clear it before adding.
    DirectionGrid grid;
    ASSERT_EQ(ExtractCharacterFeaturesFromBeginEndPoints(Record({c.stroke}), grid), 1);
    EXPECT_EQ(grid, Grid(c.cells)) << &c - cases;
  }
}

TEST(DirectionFeatures, FollowThePenThroughTheAir) {
  DirectionGrid grid;
  // Two long legs; the second lands on a new stroke, so its end counts.
  ExtractCharacterFeaturesFromBeginMidEndPoints(Record({{{0, 0}, {8, 0}}, {{8, 8}}}), grid);
  // The corner (8, 0) counts for the second leg only. The first leg gives x = 0, 2 and 4 in column
  // 0 and 6 in column 1; the second gives y = 0, 2 and 4 in row 0, then 6 and 8 in row 1.
  EXPECT_EQ(grid, Grid({{0, 0, 0, 600}, {0, 0, 1, 200}, {6, 0, 1, 600}, {6, 1, 1, 400}}));
  // Short legs give only their chord.
  ExtractCharacterFeaturesFromBeginMidEndPoints(Record({{{0, 0}, {4, 0}, {4, 4}}}), grid);
  // The chord from (0, 0) to (4, 4) gives the points at 0 and 2. Its end starts no new stroke and
  // is not counted.
  EXPECT_EQ(grid, Grid({{7, 0, 0, 400}}));

  scr::RawFeatures raw;
  // The scratch size of 4066 is the smallest that is accepted, and 784 is twice 8 planes of 49
  // values.
  ASSERT_EQ(ExtractCharacterFeatures(Record({{{0, 0}}}), raw, 4066), 784);
  EXPECT_EQ(raw[7 * 49], 28);  // the root of 4 * 200
  // With a single point, both halves of the features are the same.
  EXPECT_TRUE(std::equal(raw.begin(), raw.begin() + 392, raw.begin() + 392));
}

TEST(DirectionFeatures, RefusePointsOffTheGrid) {
  scr::RawFeatures raw;
  EXPECT_EQ(ExtractCharacterFeatures(Record({{{0, 0}}}), raw, 4065), -20);
  // Coordinates run from 0 to 64. The code tells whether the point off the grid stands alone,
  // begins a move or ends one.
  EXPECT_EQ(ExtractCharacterFeatures(Record({{{65, 0}}}), raw, 4066), -30);
  EXPECT_EQ(ExtractCharacterFeatures(Record({{{65, 0}, {0, 0}, {1, 1}}}), raw, 4066), -40);
  EXPECT_EQ(ExtractCharacterFeatures(Record({{{0, 0}, {0, 65}}}), raw, 4066), -50);
  EXPECT_EQ(Recorded(), Error(1, "SCRFeature::ExtractCharacterFeatures"));
}

TEST(DirectionFeatures, ArePooledAsByAPlainGaussianAndNeverWrap) {
  std::mt19937 random(1);
  DirectionGrid grid;
  for (int plane = 0; plane < 8; ++plane) {
    // The weights grow with the plane, from below 1000 to below 128000, so that both small results
    // and the cap of 255 occur.
    for (uint32_t& cell : grid[plane]) cell = random() % 3 == 0 ? 0 : random() % (1000 << plane);
  }
  std::array<uint8_t, 392> block;
  saveFeatureExtracted(grid, block);

  for (int i = 0; i < 392; ++i) {
    uint64_t sum = 0;
    for (int cell = 0; cell < 169; ++cell) {
      // Output cell (r, c) is centred on grid cell (2r, 2c), which makes 7 by 7 values from 13 by
      // 13. Cells up to 3 rows or columns away count.
      const auto apart = Square(cell / 13 - 2 * (i % 49 / 7)) + Square(cell % 13 - 2 * (i % 7));
      const double tap = std::exp(-std::pow(std::numbers::pi / 4, 2) * apart);
      const bool inReach =
          std::abs(cell / 13 - 2 * (i % 49 / 7)) < 4 && std::abs(cell % 13 - 2 * (i % 7)) < 4;
      if (inReach) sum += grid[i / 49][cell] * std::llround(65536 * tap);
    }
    // A tap of 65536 shifted down by 14 leaves a factor of 4 under the root.
    EXPECT_EQ(block[i], std::min<int>(HWRMath::FastSqrt2(sum >> 14), 255)) << i;
  }
}

TEST(RawFeatures, DoNotDependOnWhereTheInkLies) {
  const std::vector<Trace> cross = {Line(0, 300, 700, 320), Line(350, 0, 330, 800)};
  const auto raw = scr::RawFeaturesOf(MakeInk(cross));
  ASSERT_TRUE(raw);
  // The shift takes the cross to x = 64700, which still fits into 16 bits.
  EXPECT_EQ(scr::RawFeaturesOf(MakeInk(Moved(cross, 64000, 9))), raw);
  EXPECT_NE(scr::RawFeaturesOf(MakeInk(cross), 20), raw);
  EXPECT_FALSE(scr::RawFeaturesOf(MakeInk({})));
}

TEST(Projection, RoundsAwayFromZeroShiftsAndClamps) {
  scr::RawFeatures raw;
  raw.fill(255);
  raw.back() = 1;
  std::vector<int16_t> transform(3 * 784);
  // Only the last feature, 1, counts in the first three rows. Their sums of 16384, -16384 and
  // 16383 are divided by 32768 and rounded to 1, -1 and 0; then 10 is subtracted.
  transform[783] = 16384;
  transform[784 + 783] = -16384;
  transform[2 * 784 + 783] = 16383;
  transform.insert(transform.end(), 784, 32767);  // these sums need more than 32 bits
  transform.insert(transform.end(), 784, -32768);

  std::array<int8_t, 5> out;
  TransformFeatureVector(raw, out, PackedArray<int16_t>(std::as_bytes(std::span(transform))), 10);
  EXPECT_EQ(out, (std::array<int8_t, 5>{-9, -11, -10, 127, -128}));
}

TEST(Distance, StopsOnlyAtItsCheckpoints) {
  const std::vector<int8_t> zeros(29, 0);
  const std::vector<int8_t> ones(29, 1);
  // The sum equals the number of elements read. With bound 8, the sum of 8 at the first checkpoint
  // is not above it, so reading goes on to 12. Bound 0 means no limit, and after 24 the rest is
  // read to the end.
  const std::pair<int, int> cases[] = {{0, 29}, {1, 8}, {8, 12}, {12, 16}, {23, 24}, {24, 29}};
  for (const auto& [bound, sum] : cases) EXPECT_EQ(EuclideanDistance2_CC(zeros, ones, bound), sum);

  // The difference of 255 does not fit into a signed byte. A length of 77 leaves a rest after
  // blocks of 8, 16 or 32.
  const std::vector<int8_t> low(77, -128);
  const std::vector<int8_t> high(77, 127);
  EXPECT_EQ(EuclideanDistance2_CC(low, high, 0), 77 * 255 * 255);
  EXPECT_EQ(scr::VectorDistance(low, high), 77 * 255 * 255);
}

TEST(Sort, KeepsTiesInOrderOnlyInShortLists) {
  const auto sorted = [](const std::vector<uint32_t>& distances) {
    std::vector<scr::Match> matches;
    for (const uint32_t d : distances)
      matches.push_back({static_cast<uint16_t>(matches.size()), d});
    ResortCandidateSet(matches);
    std::string order;
    for (const scr::Match match : matches) order += std::to_string(match.index);
    return order;
  };
  // Eight entries keep the order of ties. With a ninth, entries 0 and 4 trade places, which puts 0
  // behind 1, 2 and 3.
  EXPECT_EQ(sorted({2, 2, 2, 2, 1, 2, 2, 2}), "40123567");
  EXPECT_EQ(sorted({2, 2, 2, 2, 1, 2, 2, 2, 2}), "412305678");
}

}  // namespace
}  // namespace orla::test
