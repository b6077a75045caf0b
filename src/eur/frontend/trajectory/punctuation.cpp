/*
 * Flags strokes that look like punctuation and can take the full stops out of the line. A lone
 * stroke is judged by its size and its place in the writing area. With more strokes, a stroke must
 * first stand free of its neighbours, then its shape and its place in the core zone decide. Boxes
 * and baseline must match the points beforehand, and removal works on the flags, so it has to
 * follow the annotation.
 */
#include "eur/frontend/trajectory/punctuation.h"

#include <algorithm>
#include <optional>

namespace HWR::PreprocHMM {
namespace {

using eur::LineInk;
using eur::LineStroke;

bool EndsClearlyLower(const LineStroke& stroke) {
  return stroke.points.back().y - stroke.points.front().y >= stroke.box.Height() / 2;
}

// Out to the right, then down and back to the left.
bool IsHook(const LineStroke& stroke) {
  const Stroke points = stroke.points;
  size_t i = 0;
  int lowestBefore = 0;
  // Stops at the first point on the right edge. A stroke whose last point is the first to get
  // there has no way back and fails below.
  for (; i + 1 < points.size() && points[i].x != stroke.box.MaxX; ++i) {
    if (points[i + 1].x < points[i].x) return false;
    lowestBefore = std::max<int>(lowestBefore, points[i].y);
  }
  if (i + 1 == points.size()) return false;
  for (++i; i < points.size(); ++i) {
    if (points[i].x > points[i - 1].x) return false;
    // The return may not rise, nor pass above the lowest point of the way out. The points (0,5),
    // (4,6), (4,9), (2,12) form a hook.
    if (points[i].y < std::max<int>(points[i - 1].y, lowestBefore)) return false;
  }
  return true;
}

// Down from its rightmost point.
bool IsTick(const LineStroke& stroke) {
  return stroke.PointCount() >= 2 && stroke.points.front().x == stroke.box.MaxX &&
         std::ranges::is_sorted(stroke.points, {}, &Point::y);
}

uint16_t ClassifyLoneStroke(const LineStroke& stroke, int unit, const frontend::WritingArea& area) {
  const int width = stroke.box.Width();
  const int height = stroke.box.Height();
  // Tested first, so a dash is at least half a unit wide. With a unit of 64, anything under 32
  // both ways is a full stop.
  if (height < unit / 2 && width < unit / 2) return kStrokeFullStop;
  if (width < 1.6 * unit && width > 3 * height && height < 0.3 * unit) return kStrokeDash;
  if (std::max({width, height, stroke.PointCount()}) < 1.16 * unit && EndsClearlyLower(stroke) &&
      IsHook(stroke)) {
    return area.firstInkY > area.height / 2 ? kStrokeComma : kStrokeApostrophe;
  }
  return 0;
}

uint16_t ClassifyInLine(const LineStroke& stroke, int unit, const stBaselineHcr& zone) {
  const RectHcr& box = stroke.box;
  const int width = box.Width();
  const int height = box.Height();
  // A core height of 30 gives a cap of 21, and 60 gives 32 instead of 42. All size limits below
  // shrink with it.
  const int cap = std::min(static_cast<int>(0.7 * zone.CoreHeight()), 32);
  if (height > 1.2 * cap || width > 2 * cap) return 0;

  const int middle = zone.CoreMiddle();
  const Point first = stroke.points.front();
  const Point halfway = stroke.points[stroke.points.size() / 2];
  const Point last = stroke.points.back();
  const bool goesDown = InRange(halfway.y, first.y, last.y);
  const bool goesLeft = InRange(halfway.x, last.x, first.x);
  const int size = std::max(width, height);

  // The + 1 makes even a stroke of height 0 need a width of 3. A slanted dash passes if its ends
  // account for all but 2 of its height.
  if (box.MinY > zone.upperLine && box.MaxY <= zone.baseLine && height < cap / 2 &&
      width > 2.5 * (height + 1) &&
      (height <= unit / 10 || height - std::abs(last.y - first.y) < 3)) {
    return kStrokeDash;
  }
  // With a cap of 32, a size up to 5 is enough in any direction; up to 7 the stroke must also run
  // downward.
  if (box.MinY > middle && (((size < unit / 4 || size < cap / 4) && goesDown) || 6 * size < cap)) {
    return kStrokeFullStop;
  }
  if (size > cap || height < 3) return 0;
  // A comma starts no more than 1 above the core's middle and reaches nearly to the base line. The
  // apostrophe below mirrors this at the upper line.
  if (box.MinY + 1 >= middle && box.MaxY >= zone.baseLine - cap / 6 && width >= 3 &&
      ((EndsClearlyLower(stroke) && IsHook(stroke)) || size < unit / 6)) {
    return kStrokeComma;
  }
  if (box.MinY <= zone.upperLine + cap / 6 && box.MaxY <= middle + cap / 6 && width >= 1 &&
      goesLeft && goesDown && ((EndsClearlyLower(stroke) && IsTick(stroke)) || size <= 4)) {
    return kStrokeApostrophe;
  }
  return 0;
}

// The gap that a narrow mark above its neighbour must keep, lest it be that stroke's dot.
std::optional<int> DotClearance(const RectHcr& mark, const RectHcr& neighbour) {
  if (mark.Width() >= 5 || mark.MaxY >= neighbour.MinY) return std::nullopt;
  return neighbour.Width() < 5 ? 5 : 3;
}

// As the dot of an exclamation mark does.
bool HangsBelowStem(const RectHcr& mark, const RectHcr& stem) {
  // Below a stem 30 high and 5 wide, a gap of 12 exceeds 10, so a mark starting less than 6 to the
  // right of the stem belongs to it.
  const int gap = mark.MinY - stem.MaxY;
  return stem.Height() > 3 * stem.Width() && gap > (stem.Height() <= 4 ? 5 : stem.Height() / 3) &&
         mark.MinX < stem.MaxX + gap / 2;
}

// Which strokes share no column with the stroke before them or with any written later.
std::vector<bool> FindFreeStanding(const LineInk& line) {
  // Needs at least two strokes. It walks from the last stroke to the first, so one left edge
  // stands for everything written later. A third stroke over columns 5 to 8 leaves earlier ones at
  // 0 to 10 and 12 to 20 not free.
  const auto box = [&](int i) -> const RectHcr& { return line.strokes[i].box; };
  const int last = line.StrokeCount() - 1;
  std::vector<bool> isFree(line.strokes.size());

  int gapBefore = DotClearance(box(last), box(last - 1)).value_or(0);
  int gapAfter = 0;
  isFree[last] =
      box(last).MinX - gapBefore >= box(last - 1).MaxX && !HangsBelowStem(box(last), box(last - 1));

  int leftEdge = box(last).MinX;  // of the strokes walked so far
  for (int i = last - 1; i >= 1; --i) {
    gapAfter = DotClearance(box(i), box(i + 1)).value_or(gapAfter);
    gapBefore = DotClearance(box(i), box(i - 1)).value_or(gapBefore);
    const bool clearAfter = leftEdge >= box(i).MaxX + gapAfter;
    leftEdge = std::min(leftEdge, box(i).MinX);
    const bool clearBefore = leftEdge - gapBefore >= box(i - 1).MaxX;

    isFree[i] = clearAfter && clearBefore;
    // Stroke i + 1 may have passed its own test against this one; the gap needed after a dot can
    // still revoke that.
    if (!clearAfter) isFree[i + 1] = false;
    // The stroke before overlaps too. It stays not free and is skipped, but its left edge must
    // still count for those further left.
    if (!clearBefore) leftEdge = std::min(leftEdge, box(--i).MinX);
  }
  isFree[0] = leftEdge >= box(0).MaxX + gapAfter;
  if (!isFree[last]) isFree[last - 1] = false;
  return isFree;
}

bool LiesDeepInsideAnother(const RectHcr& mark, const LineInk& line) {
  // The mark is compared with itself as well, giving 0, so the margin must not be negative. A core
  // height of 30 gives 20. This catches long strokes written earlier, which the free-standing test
  // does not compare beyond the direct predecessor.
  const int margin = std::max(2 * (line.baseline.CoreHeight() + 1) / 3, 0);
  return std::ranges::any_of(line.strokes, [&](const LineStroke& other) {
    return std::min(mark.MinX - other.box.MinX, other.box.MaxX - mark.MaxX) > margin;
  });
}

}  // namespace

void StroTypeAnnotatingCom(LineInk& line, const frontend::WritingArea& area, int resizeDivisor) {
  const int unit = resizeDivisor > 0 ? 1280 / resizeDivisor : area.unitSize;
  if (line.StrokeCount() < 2) {
    for (LineStroke& only : line.strokes) only.strokeType |= ClassifyLoneStroke(only, unit, area);
    return;
  }
  const std::vector<bool> isFree = FindFreeStanding(line);
  for (int i = 0; i < line.StrokeCount(); ++i) {
    LineStroke& stroke = line.strokes[i];
    if (isFree[i] && !LiesDeepInsideAnother(stroke.box, line)) {
      // Flags are added, so those set earlier survive.
      stroke.strokeType |= ClassifyInLine(stroke, unit, line.baseline);
    }
  }
}

std::vector<frontend::FullStop> DelFStopFromPntData(LineInk& line, int room) {
  std::vector<frontend::FullStop> removed;
  std::vector<LineStroke> kept;
  for (LineStroke& stroke : line.strokes) {
    // Once room is used up, further full stops stay in the line as ordinary strokes. Both lists
    // keep the writing order, and the line can end up without strokes.
    if (stroke.Has(kStrokeFullStop) && std::ssize(removed) < room) {
      removed.push_back({stroke.box, stroke.srcStrokeIdx});
    } else {
      kept.push_back(std::move(stroke));
    }
  }
  line.strokes = std::move(kept);
  return removed;
}

}  // namespace HWR::PreprocHMM
