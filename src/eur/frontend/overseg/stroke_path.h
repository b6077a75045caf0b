// The measures of a pen path that the segmentation rules are written in.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hwr_math.h"
#include "core/ink.h"

namespace HWR::OverSegForHMM {

struct Step {
  Step(Point from, Point to)
      : dx(to.x - from.x), dy(to.y - from.y), angle(HWRMath::CalcTan2Value(dx, dy)) {}

  int dx;
  int dy;
  int angle;  // degrees from -180 to 180, negative when the step rises
};

inline Step StepInto(Stroke stroke, int point) { return {stroke[point - 1], stroke[point]}; }
inline Step StepFrom(Stroke stroke, int point) { return {stroke[point], stroke[point + 1]}; }
inline int LastIndex(Stroke stroke) { return static_cast<int>(stroke.size()) - 1; }

// A stretch of fewer than two steps is neither.
inline bool IsSmooth(Stroke stroke, int from, int to, uint16_t degrees) {
  return HWRMath::CheckCurveSmooth1(stroke, from, to, degrees) == HWRMath::kSmooth;
}
inline bool HasTurn(Stroke stroke, int from, int to, uint16_t degrees) {
  return HWRMath::CheckCurveSmooth1(stroke, from, to, degrees) == HWRMath::kNotSmooth;
}

// Two points of a stroke whose squared distance is less than this close a loop.
inline constexpr int kLoopGap = 56;

// Progress along a stroke, as the sum of its squared steps. The last step is left out, and the last
// point counts as 0.
class Progress {
 public:
  explicit Progress(Stroke stroke) : sums_(stroke.size()) {
    for (int i = 1; i < LastIndex(stroke); ++i) {
      sums_[i] = total_ += SquaredDistance(stroke[i - 1], stroke[i]);
    }
  }

  int64_t operator[](int point) const { return sums_[point]; }
  int64_t Total() const { return total_; }
  int64_t MeanStep() const {
    return std::max<int64_t>(DivOrZero(total_, std::ssize(sums_) - 1), 1);
  }

 private:
  std::vector<int64_t> sums_;
  int64_t total_ = 0;
};

}  // namespace HWR::OverSegForHMM
