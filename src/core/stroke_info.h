// The record that describes one stroke to every stage, and an ink together with its records.
#pragma once

#include <cstdint>
#include <span>

#include "core/ink.h"
#include "core/rect.h"

namespace HWR {

// The direction classes name the quadrants, around the stroke's centre, of its first and last
// point.
enum class StrokeType : uint16_t {
  kHorizontal = 0,
  kVertical = 1,
  kUnclassified = 2,
  kDot = 3,
  kWithinUpperLeft = 7,
  kWithinLowerLeft = 8,
  kUpperLeftToLowerLeft = 9,
  kLowerLeftToUpperLeft = 10,
  kWithinUpperRight = 12,
  kWithinLowerRight = 13,
  kUpperRightToLowerRight = 14,
  kLowerRightToUpperRight = 15,
  kUpperLeftToUpperRight = 17,
  kUpperRightToUpperLeft = 18,
  kLowerLeftToLowerRight = 20,
  kLowerRightToLowerLeft = 21,
  kUpperLeftToLowerRight = 22,
  kUpperRightToLowerLeft = 23,
  kLowerRightToUpperLeft = 24,
  kLowerLeftToUpperRight = 25,
};

struct stStrokeInfoHcr {
  RectHcr box;
  int32_t height = 0;  // both edges counted: a single point is 1 by 1
  int32_t width = 0;

  // Only pre-segmentation writes these three.
  RectHcr adjBox{0, 0, 0, 0};  // `box`, with the side far from the mean point drawn towards it
  int32_t adjWidth = 0;
  uint16_t waveNum = 0;  // the troughs of a wide stroke

  int32_t centerX = 0;  // of the box
  int32_t centerY = 0;
  int32_t meanX = 0;  // of the points
  int32_t meanY = 0;
  int32_t pageStart = 0;  // pair index in the page
  int32_t lineIndex = 0;  // only the projection split uses it
  int32_t start = 0;      // pair index in the ink that was scanned
  int32_t pointNum = 0;   // without the end mark
  int32_t firstX = 0;
  int32_t firstY = 0;
  int32_t lastX = 0;
  int32_t lastY = 0;
  StrokeType type = StrokeType::kUnclassified;

  // Its points in the ink that `start` refers to; empty when they are not all there.
  constexpr Stroke PointsIn(InkView ink) const {
    if (start < 0 || pointNum < 0 || int64_t{start} + pointNum > std::ssize(ink)) return {};
    return ink.subspan(static_cast<size_t>(start), static_cast<size_t>(pointNum));
  }
};

using StrokeRecords = std::span<const stStrokeInfoHcr>;

// The union of the plain boxes.
constexpr RectHcr BoxOf(StrokeRecords strokes) {
  RectHcr box;
  for (const stStrokeInfoHcr& stroke : strokes) box.Include(stroke.box);
  return box;
}

// An ink and the room for its records. It owns neither.
struct stPrepDataHcr {
  std::span<Point> points;             // every stroke with its end mark; no end-of-ink pair
  std::span<stStrokeInfoHcr> strokes;  // one a stroke, and a spare one behind them
  int32_t strokeNum = 0;               // records filled

  int PointNum() const { return static_cast<int>(points.size()); }
  std::span<stStrokeInfoHcr> Filled() const {
    return strokes.first(static_cast<size_t>(strokeNum));
  }
};

}  // namespace HWR
