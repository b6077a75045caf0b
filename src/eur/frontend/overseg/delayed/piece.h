// A stretch of a stroke between two cuts. Neighbours share the point at which they were cut.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/cursive_line.h"
#include "core/ink.h"

namespace HWR::LatinSeg {

inline constexpr int kMaxPieces = 400;

// Twice the x of a box's centre, which is exact.
constexpr int DoubleCenterX(const RectHcr& box) { return box.MinX + box.MaxX; }
// Half the distance between the doubled centres, which can be a unit less than
// `WholeCenterDistanceX` when the two widths differ in parity.
constexpr int CenterDistanceX(const RectHcr& a, const RectHcr& b) {
  return std::max(DoubleCenterX(a) - DoubleCenterX(b), DoubleCenterX(b) - DoubleCenterX(a)) / 2;
}
// The distance between the centres, each rounded down to a whole unit first.
constexpr int WholeCenterDistanceX(const RectHcr& a, const RectHcr& b) {
  return std::max(a.CenterX() - b.CenterX(), b.CenterX() - a.CenterX());
}

// The larger area over the smaller, in pixels.
constexpr int64_t AreaRatio(const RectHcr& a, const RectHcr& b) {
  const int64_t areaA = int64_t{a.Width() + 1} * (a.Height() + 1);
  const int64_t areaB = int64_t{b.Width() + 1} * (b.Height() + 1);
  return std::max(areaA, areaB) / std::min(areaA, areaB);
}

// Whether `outer` spans `inner` in x and reaches at least as low.
constexpr bool Carries(const RectHcr& outer, const RectHcr& inner) {
  return outer.MinX <= inner.MinX && outer.MaxX >= inner.MaxX && outer.MaxY >= inner.MaxY;
}

struct Piece {
  Stroke points;  // views the line; never empty
  RectHcr box = BoxOf(points);
  uint16_t strokeType = 0;
  int strokeIdx = 0;
  int start = 0;  // the index of its first point in the stroke

  int PointCount() const { return static_cast<int>(points.size()); }
  int Size() const { return std::max(box.Width(), box.Height()); }
  bool IsDelayed() const { return (strokeType & kStrokeDelayedMark) != 0; }
  bool IsTiny() const { return (strokeType & kStrokeTiny) != 0; }
  bool IsDot(int coreHeight) const {
    return IsTiny() && !(2 * coreHeight <= 3 * Size() && coreHeight < 6 * Size());
  }
  bool StartsAtEndOf(const Piece& other) const { return points.front() == other.points.back(); }
  bool IsCopyOf(const Piece& other) const { return points.data() == other.points.data(); }

  // From end to end: negative for a slash, positive for a backslash, 0 when level or upright.
  int64_t Lean() const {
    return int64_t{points.back().x - points.front().x} * (points.back().y - points.front().y);
  }
  bool IsSlash() const { return Lean() < 0; }
  bool IsBackslash() const { return Lean() > 0; }
};

using Pieces = std::span<const Piece>;

inline RectHcr BoxAround(Pieces pieces) {
  RectHcr box;
  for (const Piece& piece : pieces) box.Include(piece.box);
  return box;
}

// The index of the first piece that passes the test, or the number of pieces.
template <typename Test>
int FindPiece(Pieces pieces, Test test) {
  return static_cast<int>(std::ranges::find_if(pieces, test) - pieces.begin());
}

}  // namespace HWR::LatinSeg
