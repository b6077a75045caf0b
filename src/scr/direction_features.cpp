#include "scr/direction_features.h"

#include <algorithm>
#include <cstdlib>

#include "core/error.h"
#include "core/hwr_math.h"
#include "core/numeric.h"

namespace HWR::SCRFeature {
namespace {

using scr::DirectionGrid;
using scr::kCellsPerSide;
using scr::kPooledSide;

constexpr FunctionName kName = "SCRFeature::ExtractCharacterFeatures";
constexpr int kWorkSize = 4066;

constexpr int kCellSize = 5;
constexpr int kPlaneAngle = 45;
constexpr int kDotAngle = 315;
constexpr int kLongLeg = 8;

// 200 (cos a - sin a): the share of a plane in a direction that lies a degrees from its own.
constexpr std::array<uint8_t, kPlaneAngle + 1> kDirectionWeights = {
    200, 196, 193, 189, 186, 182, 178, 174, 170, 166, 162, 158, 154, 150, 146, 141,
    137, 133, 128, 124, 120, 115, 111, 106, 101, 97,  92,  87,  83,  78,  73,  68,
    64,  59,  54,  49,  44,  39,  34,  30,  25,  20,  15,  10,  5,   0};

// 65536 exp(-pi² (dx² + dy²) / 16), by |dy| and |dx|. Rounding keeps it from being separable.
constexpr int kPoolingReach = 3;
constexpr uint64_t kPoolingKernel[kPoolingReach + 1][kPoolingReach + 1] = {
    {65536, 35366, 5558, 254},
    {35366, 19085, 2999, 137},
    {5558, 2999, 471, 22},
    {254, 137, 22, 1},
};

// In degrees, anticlockwise as seen on the page, where y grows downward.
int AngleOf(int dx, int dy) {
  if (dx == 0 && dy == 0) return kDotAngle;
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
    planeBefore[cell] += kDirectionWeights[angle % kPlaneAngle];
    planeAfter[cell] += kDirectionWeights[kPlaneAngle - angle % kPlaneAngle];
    return true;
  };

  const bool alongX = std::abs(dx) >= std::abs(dy);
  const int major = alongX ? dx : dy;
  const int slope = DivOrZero(128 * major, alongX ? dy : dx);
  for (int along = 0; std::abs(along) < std::abs(major); along += major > 0 ? 2 : -2) {
    const int across = DivOrZero(128 * along, slope);
    if (!add(from.x + (alongX ? along : across), from.y + (alongX ? across : along))) return false;
  }
  return !includeEnd || add(to.x, to.y);
}

int CityBlockDistance(BytePoint a, BytePoint b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

using PooledPlane = std::array<uint64_t, kPooledSide * kPooledSide>;

// Adds a cell to every pooled place within reach. Place i is centred on cell 2i.
void Spread(uint32_t weight, int x, int y, PooledPlane& pooled) {
  const auto first = [](int cell) { return std::max(cell - kPoolingReach + 1, 0) / 2; };
  const auto last = [](int cell) { return std::min((cell + kPoolingReach) / 2, kPooledSide - 1); };
  for (int row = first(y); row <= last(y); ++row) {
    for (int column = first(x); column <= last(x); ++column) {
      pooled[row * kPooledSide + column] +=
          weight * kPoolingKernel[std::abs(y - 2 * row)][std::abs(x - 2 * column)];
    }
  }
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
    const bool startsStroke = record.strokeStart[nextStroke] == i;
    const BytePoint begin = record.PointAt(i - 2);
    const BytePoint mid = record.PointAt(i - 1);
    const BytePoint end = record.PointAt(i);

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
  auto feature = block.begin();
  for (const auto& plane : grid) {
    PooledPlane pooled{};
    for (int cell = 0; cell < scr::kCellsPerPlane; ++cell) {
      if (plane[cell] != 0) Spread(plane[cell], cell % kCellsPerSide, cell / kCellsPerSide, pooled);
    }
    for (const uint64_t sum : pooled) {
      *feature++ = SaturatingCast<uint8_t>(HWRMath::FastSqrt2(SaturatingCast<uint32_t>(sum >> 14)));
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
    std::ranges::copy(strokeBlock, pathBlock.begin());
  }
  return scr::kRawFeatureDim;
}

}  // namespace HWR::SCRFeature
