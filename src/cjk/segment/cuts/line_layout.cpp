/*
 * Gathers once per line what all its cuts share: centres, scaled ink, and the gaps between groups.
 * The constructor fills the members in the order of their declaration, then takes the optional
 * overlap and shape measures, and last derives edges and softened extremes from them.
 * CalculateRectByCenterOfGravity works on the groups themselves, so it affects only layouts built
 * after it.
 */
#include "cjk/segment/cuts/line_layout.h"

#include <algorithm>
#include <utility>

#include "cjk/segment/cuts/cut_features.h"

namespace HWR::segment {
namespace {

// The core height after scaling: a line with core height 30 gets a scale of 2.
constexpr double kBitmapCoreHeight = 60;

// How far to draw in the side that lies `lean` farther from the mean point than from the centre.
int Trim(int lean, int size) { return size > 30 && lean >= size >> 3 ? lean >> 1 : 0; }

}  // namespace

void CalculateRectByCenterOfGravity(std::span<stTemplatePreSegHcr> groups) {
  for (stTemplatePreSegHcr& group : groups) {
    // A copy, because moving one edge would shift the centre and size that the next edges are
    // judged by. For size 100 and a mean 20 right of the centre, 20 reaches the limit of 12 and
    // MinX moves in by 10. The top edge is never moved.
    const RectHcr box = group.box;
    group.box.MinX += Trim(group.meanX - box.CenterX(), box.Width() + 1);
    group.box.MaxX -= Trim(box.CenterX() - group.meanX, box.Width() + 1);
    group.box.MaxY -= Trim(box.CenterY() - group.meanY, box.Height() + 1);
  }
}

LineLayout::LineLayout(const stSegGlobalInfoHcr& line, Groups lineGroups, const CutProfile& profile)
    : points(line.points),
      strokes(line.strokeInfo),
      groups(lineGroups),
      coreHeight(line.coreHeight),
      centerX(SgmntStrokeInfo::GetCenterX(strokes)),
      centerY(SgmntStrokeInfo::GetCenterY(strokes)),
      bitmapScale(kBitmapCoreHeight / coreHeight),
      resampled(SgmntStrokeInfo::Interpolation(points, 1, bitmapScale)),
      leftEdgeFrom(groups.size()),
      rightEdgeUpTo(groups.size()),
      shapeGap(groups.size()) {
  if (profile.overlaid) MeasureOverlaps(line);
  if (ReadsShapeGaps(profile)) MeasureShapeGaps(line);
  // Has to come last, since it halves or averages the extremes that both measures above may have
  // set.
  CalculateInterGroupValues();
}

void LineLayout::MeasureOverlaps(const stSegGlobalInfoHcr& line) {
  for (int group = 0; group + 1 < GroupNum(); ++group) {
    const int gap = groups[group + 1].box.MinX - groups[group].box.MaxX;
    minShape =
        std::min(minShape, -SgmntStrokeInfo::GetGroupShapeDis2(line, groups, group, coreHeight));
    lineMaxOverlap = static_cast<int16_t>(std::max<int>(lineMaxOverlap, -gap));
    maxGap = std::max(maxGap, gap);
  }
}

void LineLayout::MeasureShapeGaps(const stSegGlobalInfoHcr& line) {
  for (int group = 0; group + 1 < GroupNum(); ++group) {
    shapeGap[group] = SgmntStrokeInfo::GetShapeDis(line, groups, group, coreHeight);
    minShape = std::min(minShape, shapeGap[group]);
  }
}

void LineLayout::CalculateInterGroupValues() {
  RectHcr before;
  RectHcr behind;
  // Two sweeps in one loop: right edges gather from the front, left edges from the back.
  for (int group = 0, mirrored = GroupNum() - 1; mirrored >= 0; ++group, --mirrored) {
    before.Include(groups[group].box);
    behind.Include(groups[mirrored].box);
    rightEdgeUpTo[group] = before.MaxX;
    leftEdgeFrom[mirrored] = behind.MinX;
  }

  int secondGap = 0;
  for (int group = 0; group + 1 < GroupNum(); ++group) {
    const int gap = GapAfter(group);
    // Keeps the two largest gaps: 10, 30, 20 leave 30 and 20, and a tie leaves both equal.
    secondGap = gap >= maxGap ? std::exchange(maxGap, gap) : std::max(secondGap, gap);
    minGap = std::min(minGap, gap);
  }

  if (GroupNum() > 8) maxGap = (maxGap + secondGap) >> 1;
  // For core height 40, a minGap of -12 becomes -6 while -10 stays; minShape is halved from -6 on.
  if (minGap < -(coreHeight >> 2)) minGap /= 2;
  if (minShape < -(coreHeight >> 3)) minShape /= 2;
}

}  // namespace HWR::segment
