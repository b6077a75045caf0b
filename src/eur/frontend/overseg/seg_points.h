// Points at which a stroke may be cut, in lists that are sorted by stroke and point.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "eur/common/line_ink.h"

namespace HWR::OverSegForHMM {

using eur::LineInk;
using eur::LineStroke;

// Why a point was proposed; the bits of pointType.
inline constexpr uint16_t kBottom = 0x0001;
inline constexpr uint16_t kTop = 0x0002;
inline constexpr uint16_t kLoopStart = 0x0004;
inline constexpr uint16_t kLoopEnd = 0x0008;
inline constexpr uint16_t kLeftTurn = 0x0010;
inline constexpr uint16_t kBendAtCrossing = 0x0020;
inline constexpr uint16_t kBetweenCrossings = 0x0200;
inline constexpr uint16_t kCorner = 0x0400;

struct stOverSegPointInfo {
  int32_t strokeIdx = 0;
  int32_t pointIdx = 0;  // in the stroke
  uint16_t pointType = 0;

  std::pair<int32_t, int32_t> Key() const { return {strokeIdx, pointIdx}; }
  // Whether any of the bits is set.
  bool Has(uint16_t bits) const { return (pointType & bits) != 0; }
  Point In(const LineInk& line) const { return line.strokes[strokeIdx].points[pointIdx]; }

  friend bool operator==(const stOverSegPointInfo&, const stOverSegPointInfo&) = default;
};

using SegPoint = stOverSegPointInfo;
using SegPoints = std::vector<SegPoint>;

inline constexpr size_t kMaxSegPoints = 2048;
inline constexpr int kRefused = -10;

// Adds the point, or its type to an entry at the same place. A full list is left as it is. Returns
// the length of the list, or kRefused for a negative index.
int InsertOverSegment(const SegPoint& point, SegPoints& list);
void DeleteOverSegment(int index, SegPoints& list);

std::span<const SegPoint> PointsOn(const SegPoints& list, int stroke);

// A stroke cannot be cut at its first or last point.
void DropStrokeEnds(const LineInk& line, SegPoints& list);

}  // namespace HWR::OverSegForHMM
