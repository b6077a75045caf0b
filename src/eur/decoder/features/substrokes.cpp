#include "eur/decoder/features/substrokes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/error.h"
#include "core/hwr_math.h"

namespace HWR::HMMFeature {
namespace {

constexpr float kMaxDeviation = 12;

// The whole part of a root, from its square in 256ths.
float WholeRoot(uint32_t scaledSquare) {
  return static_cast<float>(HWRMath::FastSqrt2(scaledSquare) >> 4);
}

// The sum of the inner points' distances in y from a line through the first, up to `limit`.
std::optional<float> OffsetSum(Stroke run, float slope, float limit) {
  float sum = 0;
  for (const Point point : run.subspan(1, run.size() - 2)) {
    sum += std::abs(static_cast<float>(point.y - run.front().y) -
                    slope * static_cast<float>(point.x - run.front().x));
    if (sum > limit) return std::nullopt;
  }
  return sum;
}

// Nothing when the run, of two points or more, is too bent to be one sub-stroke.
std::optional<SubStroke> IsSubStroke(Stroke run) {
  const int dx = run.back().x - run.front().x;
  const int dy = run.back().y - run.front().y;
  const int64_t squaredChord = SquaredDistance(run.front(), run.back());
  SubStroke result{.points = static_cast<float>(run.size()),
                   .length = static_cast<float>(squaredChord),
                   .angle = TMMath::GetAtan2(static_cast<float>(dy), static_cast<float>(dx))};
  if (run.size() == 2) return result;

  // An upright chord is measured as if it were level, which keeps upright sub-strokes short.
  const bool upright = dx == 0 || 4000 * std::abs(dx) < std::abs(dy);
  const float slope = upright ? 0 : static_cast<float>(dy) / static_cast<float>(dx);
  const float secant = WholeRoot(SaturatingCast<uint32_t>((slope * slope + 1) * 256));
  const auto sum = OffsetSum(run, slope, kMaxDeviation * secant);
  if (!sum) return Fail(kErrGeneral, "IsSubStroke", std::nullopt);
  result.deviation = *sum / secant;
  result.length = upright ? static_cast<float>(std::abs(dy))
                          : WholeRoot(static_cast<uint32_t>(squaredChord << 8));
  return result;
}

}  // namespace

std::vector<SubStroke> SplitIntoSubStrokes(InkView points) {
  std::vector<SubStroke> subStrokes;
  for (Stroke rest : Strokes(points)) {
    while (!rest.empty()) {
      SubStroke longest;
      size_t size = 1;
      for (; size < rest.size(); ++size) {
        const auto longer = IsSubStroke(rest.first(size + 1));
        if (!longer) break;
        longest = *longer;
      }
      subStrokes.push_back(longest);
      rest = rest.subspan(size);
    }
  }
  return subStrokes;
}

std::vector<SubStroke> ChangesOf(const std::vector<SubStroke>& subStrokes) {
  std::vector<SubStroke> changes;
  const int last = static_cast<int>(subStrokes.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const SubStroke& from = subStrokes[std::max(i - 1, 0)];
    const SubStroke& to = subStrokes[std::min(i + 1, last)];
    const float weight = i == 0 || i == last ? 1 : 0.5F;
    changes.push_back({(to.points - from.points) * weight, (to.length - from.length) * weight,
                       (to.deviation - from.deviation) * weight, (to.angle - from.angle) * weight});
  }
  return changes;
}

}  // namespace HWR::HMMFeature
