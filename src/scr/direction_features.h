// The raw features of a normalised character: how much line runs in each of 8 directions around
// each of 7 by 7 places. One block describes the strokes, a second the whole path of the pen.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "scr/library.h"
#include "scr/normalize.h"

namespace HWR {
namespace scr {

inline constexpr int kDirections = 8;  // 45 degrees apart, anticlockwise from "to the right"
inline constexpr int kCellsPerSide = 13;
inline constexpr int kCellsPerPlane = kCellsPerSide * kCellsPerSide;
inline constexpr int kPooledSide = 7;
inline constexpr int kFeatureBlockSize = kDirections * kPooledSide * kPooledSide;
static_assert(2 * kFeatureBlockSize == kRawFeatureDim);

// A plane of cells, row by row, for each direction.
using DirectionGrid = std::array<std::array<uint32_t, kCellsPerPlane>, kDirections>;
using RawFeatures = std::array<uint8_t, kRawFeatureDim>;

}  // namespace scr

// Each of the extractions fails with a negative code of its own when a point lies off the grid.
namespace SCRFeature {

// Returns the number of features; -20 when `workSize` is below 4,066.
int ExtractCharacterFeatures(const KQW_ONLINE_CHAR_DATA& record, scr::RawFeatures& raw,
                             int64_t workSize);

// The directions of the strokes' own segments. Returns 1.
int ExtractCharacterFeaturesFromBeginEndPoints(const KQW_ONLINE_CHAR_DATA& record,
                                               scr::DirectionGrid& grid);

// The directions within a window of three points that slides over pen-up moves too. Returns 1.
int ExtractCharacterFeaturesFromBeginMidEndPoints(const KQW_ONLINE_CHAR_DATA& record,
                                                  scr::DirectionGrid& grid);

// Pools each plane with a Gaussian around every second cell, and takes square roots.
void saveFeatureExtracted(const scr::DirectionGrid& grid,
                          std::span<uint8_t, scr::kFeatureBlockSize> block);

}  // namespace SCRFeature
}  // namespace HWR
