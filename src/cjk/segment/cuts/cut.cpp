/*
 * Grows a span of groups rightwards from a fixed first group and keeps its box, its point-weighted
 * means and its inner gaps up to date, so that a longer span costs one more group and no rescan.
 * The box on the left is found once, since the first group does not move; the box on the right is
 * found anew after each join.
 */
#include "cjk/segment/cuts/cut.h"

#include <algorithm>

namespace HWR::segment {

Cut::Cut(const LineLayout& line, int firstGroup)
    : layout(line),
      span{firstGroup, 1},
      innerGapSum(line.minGap),
      maxInnerGap(line.minGap),
      maxInnerShape(line.minShape),
      maxOverlap(-line.maxGap) {
  prevBox = MergeRectByCondition(firstGroup - 1, firstGroup - 2);
  TakeInk(layout.groups[firstGroup]);
}

void Cut::JoinNextGroup() {
  const stTemplatePreSegHcr& group = layout.groups[span.End()];
  const int gap = std::max(layout.GapAfter(span.Last()), layout.minGap);
  // From a start of -5, gaps of -3 and then 10 give -3 and then 7: a gap of 0 or less can lift the
  // sum but is not added to it.
  innerGapSum = gap > 0 ? innerGapSum + gap : std::max(innerGapSum, gap);
  maxInnerGap = std::max(maxInnerGap, gap);
  maxInnerShape = std::max(maxInnerShape, layout.shapeGap[span.Last()]);
  const auto overlap = static_cast<int16_t>(std::max(leftBox.MaxX - group.box.MinX, 0));
  maxOverlap = std::max<int>(maxOverlap, overlap);

  boxBeforeJoin = leftBox;
  // The gaps and the overlap above are read from the old span and leftBox. TakeInk() needs the
  // grown span, because it looks for the right box behind the new end.
  span = span.Grown();
  TakeInk(group);
}

void Cut::TakeInk(const stTemplatePreSegHcr& group) {
  leftBox.Include(group.box);
  pointNum_ += group.pointNum;
  sumX_ += int64_t{group.meanX} * group.pointNum;
  sumY_ += int64_t{group.meanY} * group.pointNum;
  rightBox = MergeRectByCondition(span.End(), span.End() + 1);
}

// The box of group `near`, and of its neighbour `far` too when the two are narrow and close.
RectHcr Cut::MergeRectByCondition(int near, int far) const {
  const auto exists = [&](int group) { return InRange(group, 0, layout.GroupNum() - 1); };
  if (!exists(near)) return {};
  const RectHcr& box = layout.groups[near].box;
  if (!exists(far)) return box;

  const int first = std::min(near, far);
  const int width = layout.groups[first + 1].box.MaxX - layout.groups[first].box.MinX;
  const bool together = width < layout.coreHeight && layout.GapAfter(first) < layout.maxGap >> 2;
  return together ? Union(box, layout.groups[far].box) : box;
}

}  // namespace HWR::segment
