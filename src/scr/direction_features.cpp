/*
 * Turns a character's points into two blocks of direction features. Each move between points is
 * walked in small steps, and a step adds weight to two neighbouring direction planes of a cell
 * grid, which is then pooled and square-rooted into bytes. ExtractCharacterFeatures does this for
 * the strokes and then for the path across pen lifts, reusing one grid that each extraction clears
 * first. A point off the grid ends the work with a negative code, and the feature blocks may then
 * be only partly renewed.
 */
#include "scr/direction_features.h"

#include <algorithm>
#include <cstdlib>

#include "core/error.h"
#include "core/hwr_math.h"
#include "core/numeric.h"
#include "core/wide_vectors.h"

namespace HWR::SCRFeature {
namespace {

using scr::DirectionGrid;
using scr::kCellsPerSide;
using scr::kPooledSide;

constexpr FunctionName kName = "SCRFeature::ExtractCharacterFeatures";
constexpr int kWorkSize = 4066;

constexpr int kCellSize = 5;
constexpr int kPlaneAngle = 45;
// A multiple of 45, so a dot puts its full 200 into plane 7 and 0 into plane 0.
constexpr int kDotAngle = 315;
constexpr int kLongLeg = 8;

// 200 (cos a - sin a): the share of a plane in a direction that lies a degrees from its own.
constexpr std::array<uint8_t, kPlaneAngle + 1> kDirectionWeights = {
    200, 196, 193, 189, 186, 182, 178, 174, 170, 166, 162, 158, 154, 150, 146, 141,
    137, 133, 128, 124, 120, 115, 111, 106, 101, 97,  92,  87,  83,  78,  73,  68,
    64,  59,  54,  49,  44,  39,  34,  30,  25,  20,  15,  10,  5,   0};

// 65536 exp(-pi² (dx² + dy²) / 16), by |dy| and |dx|. Rounding keeps it from being separable.
constexpr int kPoolingReach = 3;
constexpr uint32_t kPoolingKernel[kPoolingReach + 1][kPoolingReach + 1] = {
    {65536, 35366, 5558, 254},
    {35366, 19085, 2999, 137},
    {5558, 2999, 471, 22},
    {254, 137, 22, 1},
};

// In degrees, anticlockwise as seen on the page, where y grows downward.
int AngleOf(int dx, int dy) {
  if (dx == 0 && dy == 0) return kDotAngle;
  // Subtracting from 360 mirrors the angle because y grows downward. The remainder turns 360 into
  // 0, which keeps the plane index below 8.
  return (360 - HWRMath::CalcTan2Value(dx, dy)) % 360;
}

// Adds the direction of a move at every second unit of its way. False when that leaves the grid.
bool ExtractFeatureBetween2Points(BytePoint from, BytePoint to, bool includeEnd,
                                  DirectionGrid& grid) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  const int angle = AngleOf(dx, dy);
  auto& planeBefore = grid[angle / kPlaneAngle];
  auto& planeAfter = grid[(angle / kPlaneAngle + 1) % scr::kDirections];
  const auto add = [&](int x, int y) {
    if (!InRange(x, 0, scr::kGridMax) || !InRange(y, 0, scr::kGridMax)) {
      return Fail(kErrGeneral, "ExtractFeatureBetween2Points", false);
    }
    const int cell = y / kCellSize * kCellsPerSide + x / kCellSize;
    // At 30 degrees plane 0 gets 73, and plane 1, only 15 degrees away, gets 141.
    planeBefore[cell] += kDirectionWeights[angle % kPlaneAngle];
    planeAfter[cell] += kDirectionWeights[kPlaneAngle - angle % kPlaneAngle];
    return true;
  };

  const bool alongX = std::abs(dx) >= std::abs(dy);
  const int major = alongX ? dx : dy;
  // The longer axis leads, and the slope is held in 128ths: dx 10 and dy 5 give 256, so 4 units
  // along give 512 / 256 = 2 across. A move parallel to an axis has a zero divisor here.
  const int slope = DivOrZero(128 * major, alongX ? dy : dx);
  // The end is left out because the next move adds that same point as its start. A move of no
  // length adds nothing here, so a dot depends on `includeEnd`.
  for (int along = 0; std::abs(along) < std::abs(major); along += major > 0 ? 2 : -2) {
    const int across = DivOrZero(128 * along, slope);
    if (!add(from.x + (alongX ? along : across), from.y + (alongX ? across : along))) return false;
  }
  return !includeEnd || add(to.x, to.y);
}

int CityBlockDistance(BytePoint a, BytePoint b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// The directions of a cell lie side by side, so that all planes are pooled at once.
using CellGrid = std::array<std::array<uint32_t, scr::kDirections>, scr::kCellsPerPlane>;
using PooledPlace = std::array<uint64_t, scr::kDirections>;

PooledPlace PoolAround(const CellGrid& cells, int centreX, int centreY) {
  // The window is clipped at the edges and its weights are not rescaled: a corner place sums 4 by
  // 4 cells, an inner one up to 7 by 7.
  const auto first = [](int centre) { return std::max(centre - kPoolingReach, 0); };
  const auto last = [](int centre) { return std::min(centre + kPoolingReach, kCellsPerSide - 1); };
  PooledPlace sums{};
  for (int y = first(centreY); y <= last(centreY); ++y) {
    for (int x = first(centreX); x <= last(centreX); ++x) {
      // The product needs 64 bits, as the centre weight of 65536 times a cell of 65536 already
      // exceeds 32.
      const uint64_t weight = kPoolingKernel[std::abs(y - centreY)][std::abs(x - centreX)];
      const auto& cell = cells[y * kCellsPerSide + x];
      for (size_t plane = 0; plane < sums.size(); ++plane) sums[plane] += weight * cell[plane];
    }
  }
  return sums;
}

}  // namespace

int ExtractCharacterFeaturesFromBeginEndPoints(const KQW_ONLINE_CHAR_DATA& record,
                                               DirectionGrid& grid) {
  grid = {};
  const auto addMove = [&](int from, int to, bool includeEnd) {
    return ExtractFeatureBetween2Points(record.PointAt(from), record.PointAt(to), includeEnd, grid);
  };
  for (int stroke = 0; stroke < record.strokeNum; ++stroke) {
    const int first = record.strokeStart[stroke];
    const int last = record.strokeStart[stroke + 1] - 1;
    // A stroke of one point has no move for the loop below, so it is added as a dot.
    if (first == last && !addMove(first, last, true)) return Fail(kErrGeneral, kName, -30);
    for (int i = first + 1; i <= last; ++i) {
      if (!addMove(i - 1, i, i == last)) return Fail(kErrGeneral, kName, i == last ? -50 : -40);
    }
  }
  return 1;
}

int ExtractCharacterFeaturesFromBeginMidEndPoints(const KQW_ONLINE_CHAR_DATA& record,
                                                  DirectionGrid& grid) {
  grid = {};
  int nextStroke = 0;
  for (int i = 2; i < record.pointNum; ++i) {
    while (record.strokeStart[nextStroke] < i) ++nextStroke;
    // `nextStroke` is now the first stroke to start at or after point i. That search stays in
    // bounds only if the closing strokeStart entry does not lie below the last point.
    const bool startsStroke = record.strokeStart[nextStroke] == i;
    const BytePoint begin = record.PointAt(i - 2);
    const BytePoint mid = record.PointAt(i - 1);
    const BytePoint end = record.PointAt(i);

    // Two long legs keep their corner; otherwise one chord cuts it. The points (0,0), (10,0),
    // (10,10) add a move right and a move down, while (0,0), (5,0), (5,5) add a single diagonal.
    if (CityBlockDistance(begin, mid) >= kLongLeg && CityBlockDistance(mid, end) >= kLongLeg) {
      if (!ExtractFeatureBetween2Points(begin, mid, false, grid))
        return Fail(kErrGeneral, kName, -60);
      if (!ExtractFeatureBetween2Points(mid, end, startsStroke, grid))
        return Fail(kErrGeneral, kName, -70);
    } else if (!ExtractFeatureBetween2Points(begin, end, startsStroke, grid)) {
      return Fail(kErrGeneral, kName, -80);
    }
  }
  return 1;
}

void saveFeatureExtracted(const DirectionGrid& grid,
                          std::span<uint8_t, scr::kFeatureBlockSize> block) {
  CellGrid cells;
  for (size_t cell = 0; cell < cells.size(); ++cell) {
    for (size_t plane = 0; plane < grid.size(); ++plane) cells[cell][plane] = grid[plane][cell];
  }

  constexpr int kPlaces = kPooledSide * kPooledSide;
  for (int place = 0; place < kPlaces; ++place) {
    // Places lie two cells apart: place 10 is column 3 of row 1, centred on the cell at x 6, y 2.
    const PooledPlace sums = WithWidestVectors(
        [&] { return PoolAround(cells, place % kPooledSide * 2, place / kPooledSide * 2); });
    for (size_t plane = 0; plane < sums.size(); ++plane) {
      // The shift leaves the centre weight worth 4, so a lone cell of 200 gives 800 and a root of
      // about 28. Roots above 255 are capped to fit the byte.
      const uint16_t root = HWRMath::FastSqrt2(SaturatingCast<uint32_t>(sums[plane] >> 14));
      block[plane * kPlaces + place] = SaturatingCast<uint8_t>(root);
    }
  }
}

int ExtractCharacterFeatures(const KQW_ONLINE_CHAR_DATA& record, scr::RawFeatures& raw,
                             int64_t workSize) {
  if (workSize < kWorkSize) return Fail(kErrGeneral, kName, -20);
  const auto strokeBlock = std::span(raw).first<scr::kFeatureBlockSize>();
  const auto pathBlock = std::span(raw).last<scr::kFeatureBlockSize>();

  DirectionGrid grid;
  if (const int result = ExtractCharacterFeaturesFromBeginEndPoints(record, grid); result < 0) {
    return result;
  }
  saveFeatureExtracted(grid, strokeBlock);

  if (record.pointNum > 2) {
    if (const int result = ExtractCharacterFeaturesFromBeginMidEndPoints(record, grid);
        result < 0) {
      return result;
    }
    saveFeatureExtracted(grid, pathBlock);
  } else {
    // Two points or fewer never fill a window of three, so the path block repeats the strokes.
    std::ranges::copy(strokeBlock, pathBlock.begin());
  }
  return scr::kRawFeatureDim;
}

}  // namespace HWR::SCRFeature
