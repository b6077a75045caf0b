#include "eur/post/marks/bows.h"

#include <cstdlib>

namespace HWR::eurpost {
namespace {

// Walking from pair `start` by `step`: the pair that first gets furthest right, if the way there
// hardly goes left. Otherwise 0.
int FindTurningPoint(InkView run, int start, int step) {
  int64_t right = 0;
  int64_t left = 0;
  int64_t bestRight = 0;
  int64_t bestLeft = 0;
  int best = 0;
  int x = run[start].x;
  for (int i = start + step; i >= 0 && i < std::ssize(run); i += step) {
    if (IsMark(run[i])) continue;
    (run[i].x > x ? right : left) += std::abs(run[i].x - x);
    x = run[i].x;
    if (right - left > bestRight - bestLeft) {
      bestRight = right;
      bestLeft = left;
      best = i;
    }
  }
  return bestRight >= 9 * bestLeft ? best : 0;
}

}  // namespace

float PointLineDistance2(Point a, Point b, Point point) {
  const int64_t chord = SquaredDistance(a, b);
  if (chord == 0) return 0;
  const int64_t fromA = SquaredDistance(a, point);
  const float along =
      static_cast<float>(chord + fromA - SquaredDistance(b, point)) / static_cast<float>(2 * chord);
  return static_cast<float>(fromA) - static_cast<float>(chord) * along * along;
}

ChordPoint FindFarthestChordPoint(Stroke stroke) {
  ChordPoint best;
  for (int i = 1; i < std::ssize(stroke); ++i) {
    const float distance2 = PointLineDistance2(stroke.back(), stroke.front(), stroke[i]);
    if (distance2 > best.distance2) best = {i, distance2};
  }
  return best;
}

ChordPoint FindNearestChordMidPoint(Stroke stroke) {
  if (stroke.empty()) return {};
  const Point middle{static_cast<uint16_t>((stroke.front().x + stroke.back().x) / 2),
                     static_cast<uint16_t>((stroke.front().y + stroke.back().y) / 2)};
  const auto distance2 = [middle](Point point) { return SquaredDistance(point, middle); };
  const auto nearest = std::ranges::min_element(stroke, {}, distance2);
  return {static_cast<int>(nearest - stroke.begin()), static_cast<float>(distance2(*nearest))};
}

bool IsBowStroke(Stroke stroke) {
  const int middle = FindNearestChordMidPoint(stroke).index;
  const ChordPoint farthest = FindFarthestChordPoint(stroke);
  return middle != 0 && farthest.index != 0 && std::abs(farthest.index - middle) <= 2 &&
         PointLineDistance2(stroke.back(), stroke.front(), stroke[middle]) >=
             0.61 * farthest.distance2;
}

bool IsTurnBackStroke(InkView run) {
  const int count = static_cast<int>(run.size());
  if (count < 5) return false;
  const int forward = FindTurningPoint(run, 0, 1);
  const int backward = FindTurningPoint(run, count - 2, -1);
  constexpr double kLatestTurn = 0.7;
  // 1 - 0.7 lies just above 0.3, which decides the ties.
  return forward != 0 && forward <= kLatestTurn * count && backward >= (1 - kLatestTurn) * count &&
         std::abs(backward - forward) < 4;
}

}  // namespace HWR::eurpost
