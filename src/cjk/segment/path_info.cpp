/*
 * Adds the ink of another slot or of a pre-segmented group to a slot. Both public merges first
 * combine boxes, means and point counts in MergeInk, and then append the strokes one by one.
 */
#include "cjk/segment/path_info.h"

namespace HWR {
namespace {

// `part` is a slot or a group.
void MergeInk(stTemplateInfoHcr& slot, const auto& part) {
  slot.SetBox(Union(slot.box, part.box));
  slot.box2.Include(part.box2);
  if (part.pointNum >= 1) {
    // The means are weighted by points, so `pointNum` may grow only after both are computed. With
    // 30 points at 100 and 10 added at 140, the new mean is (3000 + 1400) / 40 = 110.
    const int64_t ownPoints = std::max(slot.pointNum, 0);
    const auto mean = [&](int64_t own, int64_t added) {
      return static_cast<int32_t>((ownPoints * own + part.pointNum * added) /
                                  (ownPoints + part.pointNum));
    };
    slot.meanX = mean(slot.meanX, part.meanX);
    slot.meanY = mean(slot.meanY, part.meanY);
  }
  slot.pointNum += part.pointNum;
  slot.candNum = 0;
}

}  // namespace

int SgmntPathInfo::AddTempl(stTemplateInfoHcr& slot, const stTemplateInfoHcr& other) {
  MergeInk(slot, other);
  for (const int stroke : other.StrokeIndices()) slot.AddStroke(stroke);
  return slot.strokeNum;
}

int SgmntPathInfo::AddPreSegTempl(stTemplateInfoHcr& slot, const stTemplatePreSegHcr& group) {
  MergeInk(slot, group);
  for (int stroke = group.firstStroke; stroke < group.EndStroke(); ++stroke) slot.AddStroke(stroke);
  return ++slot.groupNum;
}

}  // namespace HWR
