/*
 * Tests ink by its boxes and by the order of its points, with y growing downward. The crossing
 * tests run a MidLineWatch and differ in its margin; TwoStrokeCross and CrossBoxInner make a new
 * one for each call, so nothing carries over from one stroke to the next. The tests on a whole
 * line combine these with comparisons of stroke boxes.
 */
#include "eur/frontend/overseg/delayed/shape_tests.h"

#include "core/box_relations.h"
#include "core/error.h"

namespace HWR::LatinSeg {

bool MidLineWatch::Crosses(Stroke stroke) {
  for (int i = 0; i < std::ssize(stroke); ++i) {
    if (!InRange(stroke[i].x, left_, right_)) continue;
    // A point exactly on the middle sets neither side, yet it uses up an index. Heights 10, 20, 30
    // around a middle of 20 give 0 and 2, which is a crossing; with a second point at 20 they
    // would be 3 apart and fail.
    if (stroke[i].y < middle_) above_ = i;
    if (stroke[i].y > middle_) below_ = i;
    if (above_ != kNever && below_ != kNever && std::abs(above_ - below_) <= 2) return true;
  }
  return false;
}

bool TwoStrokeCross(Stroke stroke, const RectHcr& box) {
  return MidLineWatch(box, box.Width() / 8).Crosses(stroke);
}

bool CrossBoxInner(Stroke stroke, const RectHcr& box) {
  return MidLineWatch(box, -box.Width() / 8).Crosses(stroke);
}

std::optional<int> FindCrossStroke(Pieces ordered, const RectHcr& box) {
  for (int i = 0; i < std::ssize(ordered) && ordered[i].box.MinX <= box.MaxX; ++i) {
    if (box.MinX <= ordered[i].box.MaxX && CrossBoxInner(ordered[i].points, box)) return i;
  }
  return std::nullopt;
}

bool LoopDetection(Stroke stroke) {
  for (size_t later = 3; later < stroke.size(); ++later) {
    // Leaves out the two points just before `later`, which can be close without any loop. A stroke
    // of fewer than four points therefore has none.
    for (const Point earlier : stroke.first(later - 2)) {
      if (SquaredDistance(earlier, stroke[later]) < 26) return true;
    }
  }
  return false;
}

bool IsDownStroke(Stroke stroke) {
  int run = 0;
  int longest = 0;
  for (size_t i = 1; i < stroke.size() && stroke[i - 1].x - stroke[i].x <= 2; ++i) {
    // A level step counts as down, and a step up starts the run again.
    run = stroke[i].y >= stroke[i - 1].y ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  // Adding one turns steps into points. The share is of the whole stroke, even when the loop
  // stopped early. Of 8 points, 5 steps down give 6 * 100 / 8 = 75 and pass, while 4 give 62 and
  // fail.
  return stroke.size() > 1 && (longest + 1) * 100 / std::ssize(stroke) > 74;
}

Sides UDStroPos(Pieces pieces, int left, int right, int top, int bottom) {
  const int middle = (top + bottom) >> 1;
  Sides sides;
  for (const Piece& piece : pieces) {
    for (const Point point : piece.points) {
      if (!InRange(point.x, left, right)) continue;
      sides.up |= point.y < middle;
      sides.down |= point.y > middle;
    }
  }
  return sides;
}

bool TwoPointDetc(const eur::LineInk& line, int i) {
  // Stroke 0 cannot start a pair, because an earlier stroke has to lie under it.
  if (i < 1 || i + 1 >= line.StrokeCount()) return false;
  const RectHcr& first = line.strokes[i].box;
  const RectHcr& second = line.strokes[i + 1].box;
  const RectHcr both = Union(first, second);
  const auto isUnderBoth = [&](const eur::LineStroke& stroke) {
    return Carries(stroke.box, both) && !TwoStrokeCross(stroke.points, first);
  };
  return both.MaxY <= line.baseline.CoreMiddle() && AreaRatio(first, second) < 20 &&
         CenterDistanceX(first, second) <= line.baseline.CoreHeight() &&
         std::ranges::any_of(std::span(line.strokes).first(i), isUnderBoth);
}

std::optional<int> IsStrOvlp(const eur::LineInk& line, int i) {
  if (!InRange(i, 0, line.StrokeCount() - 1)) {
    return Fail(kErrGeneral, "LatinSeg::IsStrOvlp", std::nullopt);
  }
  if (!line.strokes[i].Has(kStrokeWrittenBack)) return 0;
  for (int other = 0; other < line.StrokeCount(); ++other) {
    const int overlap = SharedWidth(line.strokes[i].box, line.strokes[other].box);
    if (other != i && overlap > 0) return overlap;
  }
  return 0;
}

int SharedWidth(const RectHcr& a, const RectHcr& b) { return std::max(OverlapX(a, b), 0); }

}  // namespace HWR::LatinSeg
