/*
 * Estimates the lean of a line from the moves between neighbouring points. Each move is offered to
 * a vertical and a horizontal average, weighted by length, and the mean of those with enough ink
 * becomes the angle. When an error code is returned, the caller's slant is left untouched.
 */
#include "cjk/recog/paths/slant.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/numeric.h"

namespace HWR::cjk {
namespace {

constexpr int kMaxGroupsForSlant = 2048;
constexpr int kMaxDeviation = 50;  // of a move that still counts for its axis
constexpr int kMaxSlant = 45;      // the recognizer's trials add up to five degrees

// The mean deviation of pen moves from one axis, weighted by their lengths.
class AxisDeviation {
 public:
  void Add(int along, int across) {
    // Moves against the axis, or square to it, are skipped, which also keeps the length above zero
    // for the division.
    if (along <= 0) return;
    const double length = std::sqrt(static_cast<double>(Square(along) + Square(across)));
    const double degrees = std::round(std::acos(along / length) * 180 / std::numbers::pi);
    if (degrees > kMaxDeviation) return;
    length_ += length;
    sum_ += length * (across < 0 ? -degrees : degrees);
  }

  // Must hold before Mean is called, which would otherwise divide by zero.
  bool IsKnown() const { return length_ >= 4; }
  double Mean() const { return sum_ / length_; }

 private:
  double length_ = 0;
  double sum_ = 0;
};

double MeanOf(const AxisDeviation& vertical, const AxisDeviation& horizontal) {
  if (!vertical.IsKnown()) return horizontal.IsKnown() ? horizontal.Mean() : 0;
  return horizontal.IsKnown() ? (vertical.Mean() + horizontal.Mean()) / 2 : vertical.Mean();
}

}  // namespace

int EstimateSlantAngle(const stSegGlobalInfoHcr& line, const sgWORDPATHHCR& groups, Slant& slant) {
  if (line.points.empty() || line.strokeInfo.empty()) return -10;
  if (!InRange(groups.GroupNum(), 1, kMaxGroupsForSlant)) return -30;

  AxisDeviation vertical;
  AxisDeviation horizontal;
  int strokeCount = 0;
  int moveCount = 0;
  int tallest = 0;
  int widthSum = 0;
  for (const stTemplatePreSegHcr& group : groups.groups) {
    // A group with an implausible stroke count is left out, and the others still count.
    if (!InRange(group.strokeNum, 1, std::min(kMaxSlotStrokes, line.StrokeNum()))) continue;
    strokeCount += group.strokeNum;
    tallest = std::max(tallest, group.height);
    widthSum += group.width;
    for (int index = group.firstStroke; index < group.EndStroke(); ++index) {
      const Stroke stroke = line.StrokePoints(index);
      for (size_t i = 1; i < stroke.size(); ++i) {
        const int dx = stroke[i].x - stroke[i - 1].x;
        const int dy = stroke[i].y - stroke[i - 1].y;
        if (dx <= 0 && dy <= 0) continue;
        vertical.Add(dy, dx);
        // The sign is turned so that both axes agree: turning the writing anticlockwise makes
        // downstrokes run right and horizontals rise, and both count as positive.
        horizontal.Add(dx, -dy);
        ++moveCount;
      }
    }
  }

  const auto angle = static_cast<int>(std::lround(MeanOf(vertical, horizontal)));
  // Each sign is worth 25. Ten strokes, 80 moves, a tallest group of 40 and widths of 130 in all
  // meet three of them and give 75.
  const int signs = int{strokeCount >= 9} + int{moveCount >= 129} + int{tallest >= 33} +
                    int{tallest >= 17 && 3 * tallest <= widthSum};
  slant = {.angle = std::clamp(angle, -kMaxSlant, kMaxSlant), .confidence = 25 * signs};
  return 100;
}

}  // namespace HWR::cjk
