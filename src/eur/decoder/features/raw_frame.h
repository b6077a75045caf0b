// A point's features as integers, before the model's are picked from them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/ink.h"

namespace HWR::HMMFeature {

// Where each group of values starts.
inline constexpr int kMovementDim = 0;     // in x and y
inline constexpr int kRetreatDim = 2;      // behind the rightmost point of the stroke so far
inline constexpr int kHeightDim = 3;       // y
inline constexpr int kDirectionDim = 4;    // cosine, sine, sector
inline constexpr int kTurnDim = 7;         // cosine, sine, sector
inline constexpr int kBitmapDim = 10;      // 3 x 3 cells of ink around the point
inline constexpr int kHistogramDim = 19;   // 4 quadrants of pen movement around the point
inline constexpr int kElementDim = 23;     // 4 directions of ink in the point's band of columns
inline constexpr int kColumnDim = 27;      // 9 measures of the point's column
inline constexpr int kDerivativeDim = 36;  // of all the above

using RawFrame = std::array<int32_t, 2 * kDerivativeDim>;

template <typename Values>
void Put(RawFrame& frame, int firstDim, const Values& values) {
  std::ranges::copy(values, frame.begin() + firstDim);
}

// A stroke beside its frames.
struct FramedStroke {
  Stroke points;
  std::span<RawFrame> frames;
};

// The strokes that have features; the frame of a lone point stays zero. `frames` holds one for
// every point of the ink.
inline std::vector<FramedStroke> FramedStrokes(InkView points, std::span<RawFrame> frames) {
  std::vector<FramedStroke> strokes;
  for (const Stroke stroke : Strokes(points)) {
    if (stroke.size() > 1) strokes.push_back({stroke, frames.first(stroke.size())});
    frames = frames.subspan(stroke.size());
  }
  return strokes;
}

}  // namespace HWR::HMMFeature
