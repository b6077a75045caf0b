/*
 * Walks each stroke of two or more points and fills the pen's part of its frames, then in a
 * separate pass derives how all values change over time. GetDeltaFeature must run once the values
 * below kDerivativeDim are complete.
 */
#include "eur/decoder/features/online_features.h"

#include <algorithm>

#include "core/error.h"
#include "eur/decoder/features/local_bitmaps.h"
#include "eur/decoder/features/point_features.h"

namespace HWR::HMMFeature {

void ExtractFeat_online(InkView points, InkView reference, std::span<RawFrame> frames) {
  // Built once for the line, because it sorts all the reference ink.
  const Surroundings surroundings(reference);
  for (const FramedStroke& stroke : FramedStrokes(points, frames)) {
    int reach = 0;
    for (int i = 0; i < std::ssize(stroke.points); ++i) {
      const Point point = stroke.points[i];
      reach = std::max<int>(reach, point.x);
      RawFrame& frame = stroke.frames[i];
      Put(frame, kMovementDim, ExtractFeatureDelta(stroke.points, i));
      // Zero or negative: x of 10, 14, 12 gives 0, 0, -2.
      frame[kRetreatDim] = point.x - reach;
      frame[kHeightDim] = point.y;
      Put(frame, kDirectionDim, ExtractFeatureDirection(stroke.points, i));
      Put(frame, kTurnDim, ExtractFeatureCurvature(stroke.points, i));
      Put(frame, kBitmapDim, surroundings.GenBitmap4(point));
      Put(frame, kHistogramDim, surroundings.GenBitmapA2(point));
    }
  }
}

int GetDeltaFeature(std::span<RawFrame> frames, int window) {
  if (frames.empty() || window < 1) return Fail(kErrGeneral, "HMMFeature::GETDELTA_FEATURE");
  const int last = static_cast<int>(frames.size()) - 1;
  for (int time = 0; time <= last; ++time) {
    std::array<int32_t, kDerivativeDim> sums{};
    for (int distance = 1; distance <= window; ++distance) {
      // Past either end the outermost frame is repeated. A value that rises by 2 a frame gives 4 +
      // 8 + 12 = 24 in the middle with a window of 3.
      const RawFrame& later = frames[std::min(time + distance, last)];
      const RawFrame& earlier = frames[std::max(time - distance, 0)];
      for (int dim = 0; dim < kDerivativeDim; ++dim) sums[dim] += later[dim] - earlier[dim];
    }
    // Writing in place is harmless, as the sums read only values below kDerivativeDim.
    Put(frames[time], kDerivativeDim, sums);
  }
  return kOk;
}

}  // namespace HWR::HMMFeature
