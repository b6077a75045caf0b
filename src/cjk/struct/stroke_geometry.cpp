/*
 * Measures ink by how often a coordinate reverses, how small a stroke is and where a box lies in
 * its band. The turning counts share one scan, which takes a test, a range of places and a gap.
 * The tests read neighbouring places without a bounds check, so each range must end that far
 * inside the ink.
 */
#include "cjk/struct/stroke_geometry.h"

#include <algorithm>

namespace HWR::structural {
namespace {

// Counts the places from `first` to `last` that are turns, leaving out any that follows the one
// counted before by `gap` places or fewer.
int CountTurns(int first, int last, int gap, auto isTurn) {
  int count = 0;
  for (int i = first; i <= last; ++i) {
    if (!isTurn(i)) continue;
    ++count;
    // With the loop's own step, a turn at 5 and a gap of 3 make 9 the next place tested.
    i += gap;
  }
  return count;
}

// Whether pair `i` lies strictly beyond both pairs `reach` away from it.
auto ExtremeAlong(InkView pairs, Axis axis, int reach) {
  return [=](int i) {
    const auto [low, high] = std::minmax(pairs[i - reach].*axis, pairs[i + reach].*axis);
    return pairs[i].*axis < low || pairs[i].*axis > high;
  };
}

}  // namespace

int TempInflectionPointCal(InkView pairs, Axis axis) {
  const int count = static_cast<int>(pairs.size());
  if (count < 7) return 0;
  return CountTurns(2, count - 4, std::max(3 * count, 60) / 20, ExtremeAlong(pairs, axis, 2));
}

int InflectionPointCal(const CharView& c) {
  const int count = c.PairCount();
  if (!c.IsOneStroke()) return 0;
  return CountTurns(11, count - 6, std::max(count, 50) / 5, ExtremeAlong(c.ink, &Point::x, 5));
}

int YInflectionPointCal(const CharView& c, int stroke) {
  if (c.IsOneStroke()) {
    const int count = c.PairCount();
    if (count <= 20) return 0;
    return CountTurns(9, count - 8, std::max(count, 25) / 5, ExtremeAlong(c.ink, &Point::y, 5));
  }

  // Here a level stretch counts as a turn too.
  const Stroke points = c.line.PointsOf(stroke);
  const int count = static_cast<int>(points.size());
  return CountTurns(0, count - 6, std::max(count, 25) / 5, [&](int i) {
    const int before = points[i + 3].y - points[i].y;
    const int after = points[i + 5].y - points[i + 3].y;
    // A step of zero breaks both runs, so a level stroke of 25 points counts 4 turns, at 0, 6, 12
    // and 18.
    return !(before > 0 && after > 0) && !(before < 0 && after < 0);
  });
}

TurningPoints CountTurningPoints(Stroke points, Axis axis) {
  const int count = static_cast<int>(points.size());
  if (count < 7) return {};
  const auto isTurn = ExtremeAlong(points, axis, 2);
  for (int first = 2; first <= count - 4; ++first) {
    // The count starts again from here, so `first` is itself the first turn counted and the count
    // is at least 1.
    if (isTurn(first))
      return {CountTurns(first, count - 4, std::max(count, 15) / 5, isTurn), first};
  }
  return {};
}

int FindTopIdx(InkView pairs, int y) {
  const auto found =
      std::ranges::find_if(pairs, [y](Point pair) { return !IsMark(pair) && pair.y == y; });
  // 0 is also a valid index, so only the recorded error marks a miss.
  if (found == pairs.end()) return Fail(kErrGeneral, "FindTopIdx", 0);
  return static_cast<int>(found - pairs.begin());
}

bool IsDotStroke(InkView pairs, int size) {
  const RectHcr box = BoxOf(pairs);
  return !box.IsEmpty() && box.Width() < size && box.Height() < size;
}

int GetDotNum(const CharView& c) {
  // Tiny means up to 8% of the character's longer side, but never less than 3 units: a side of 100
  // allows 8, one of 30 allows 3.
  const int limit = std::max(2 * std::max(c.Width(), c.Height()), 75);
  return static_cast<int>(std::ranges::count_if(c.tpl.StrokeIndices(), [&](int number) {
    const StrokeShape& stroke = c.line.StrokeAt(number);
    return stroke.pointNum <= 3 && 25 * std::max(stroke.Width(), stroke.Height()) <= limit;
  }));
}

// Heights count from the band's top. In a band 60 high, 5 to 25 is upper, 35 to 50 is lower and 5
// to 50 is middle.
WritePosition GetSymbolWritePosition(const Extent& box, const stWordHgtHcr& band) {
  const int height = band.Height();
  const int top = box.top - band.top;
  const int bottom = box.bottom - band.top;
  if (bottom < height / 2 && top < height / 5) return WritePosition::kUpper;
  return bottom > 2 * height / 3 && top > height / 2 ? WritePosition::kLower
                                                     : WritePosition::kMiddle;
}

}  // namespace HWR::structural
