// Last corrections to the position that won the vote.
#include "eur/frontend/overseg/delayed/insert_scores.h"
#include "eur/frontend/overseg/delayed/shape_tests.h"
#include "eur/frontend/overseg/stroke_path.h"

namespace HWR::LatinSeg {
namespace {

using OverSegForHMM::IsSmooth;
using OverSegForHMM::LastIndex;

// Reads the directions of a piece's steps from first to last.
class StepReader {
 public:
  explicit StepReader(Stroke points) : points_(points) {}

  bool AtEnd() const { return next_ >= LastIndex(points_); }
  int Angle() const { return OverSegForHMM::StepFrom(points_, next_).angle; }

  template <typename Test>
  void SkipWhile(Test test) {
    while (!AtEnd() && test(Angle())) ++next_;
  }

 private:
  Stroke points_;
  int next_ = 0;
};

// Y grows downward, so a rising step has a negative angle. Level counts as rising to the right,
// straight up does not.
constexpr int kStraightUp = -90;
bool RisesRight(int angle) { return InRange(angle, kStraightUp + 1, 0); }

// Rises to the right, and then ends or curls back without having fallen.
bool IsUpswing(Stroke points) {
  StepReader steps(points);
  steps.SkipWhile([](int angle) { return angle == kStraightUp; });
  if (steps.AtEnd() || !RisesRight(steps.Angle())) return false;
  steps.SkipWhile(RisesRight);
  // The run is stopped by a positive angle, which fails, or by one of -90 or less, which passes:
  // steps of -90, -45, -120 pass, while -45, 20 fails.
  return steps.AtEnd() || steps.Angle() < 0;
}

// Falls, may then rise, and does not fall again.
bool IsSingleDip(Stroke points) {
  StepReader steps(points);
  if (steps.AtEnd() || steps.Angle() < 0) return false;
  // Straight-up steps count as part of the fall, so 80, -90, 30, -40 is still one dip; 80, -40, 20
  // falls again and fails.
  steps.SkipWhile([](int angle) { return angle >= 0 || angle == kStraightUp; });
  steps.SkipWhile(RisesRight);
  return steps.AtEnd() || steps.Angle() < 0;
}

// Up and to the right within a tolerance of 2. The last point may go anywhere.
bool NeverTurnsBack(Stroke points) {
  RectHcr seen;
  for (const Point point : points.first(points.size() - 1)) {
    seen.Include(point);
    if (point.x < seen.MaxX - 2 || point.y > seen.MinY + 2) return false;
  }
  return true;
}

bool FollowsNarrowUpstroke(const Placement& place, int position) {
  const Piece& before = place.ordered[position - 1];
  return place.IsInsideStroke(position) && before.box.Width() + 1 < place.core >> 1 &&
         NeverTurnsBack(before.points);
}

bool LeadsInto(const Piece& first, const Piece& second) {
  return first.box.Width() < second.box.Width() &&
         IsSmooth(second.points, 0, LastIndex(second.points), 45) &&
         (IsSingleDip(second.points) || IsUpswing(first.points));
}

bool LiesMostlyWithin(const Piece& piece, const RectHcr& box) {
  // The last point is left out because it can be shared with the next piece. Of 7 points 6 are
  // tested and 5 must lie within; a piece of 4 needs all 3 that remain.
  const Stroke own = piece.points.first(piece.points.size() - 1);
  const auto within =
      std::ranges::count_if(own, [&](Point point) { return InRange(point.x, box.MinX, box.MaxX); });
  return (within > 3 && 3 * within >= 2 * piece.PointCount()) || within == std::ssize(own);
}

}  // namespace

int FixInsertPos(const Placement& place, int position, std::optional<int> partner) {
  const Pieces ordered = place.ordered;
  // Reads `position` by reference, so each later rule tests the place that the earlier ones have
  // left. The range keeps both neighbours valid, and one step either way is still a legal
  // position.
  const auto cutsInk = [&] {
    return InRange(position, 1, place.Last() - 1) &&
           ordered[position].StartsAtEndOf(ordered[position - 1]);
  };
  if (cutsInk() && FollowsNarrowUpstroke(place, position)) {
    position += IsDownStroke(ordered[position].points) ? 1 : -1;
  }
  if (position == 1 && cutsInk() && LeadsInto(ordered[0], ordered[1])) position = 0;
  if (cutsInk() && LiesMostlyWithin(ordered[position - 1], ordered[position].box)) --position;
  // An empty partner equals no position. `position` lies before the partner, so when the partner
  // is the left one of the two dots, the mark has to go after it.
  if (position == partner && ordered[position].box.CenterX() < place.box.CenterX()) ++position;
  return position;
}

}  // namespace HWR::LatinSeg
