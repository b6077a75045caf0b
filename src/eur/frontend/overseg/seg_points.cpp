#include "eur/frontend/overseg/seg_points.h"

#include <algorithm>

#include "core/error.h"

namespace HWR::OverSegForHMM {

int InsertOverSegment(const SegPoint& point, SegPoints& list) {
  if (point.strokeIdx < 0 || point.pointIdx < 0) {
    return Fail(kErrGeneral, "InsertOverSegment", kRefused);
  }
  if (list.size() < kMaxSegPoints) {
    const auto place = std::ranges::lower_bound(list, point.Key(), {}, &SegPoint::Key);
    if (place != list.end() && place->Key() == point.Key()) {
      place->pointType |= point.pointType;
    } else {
      list.insert(place, point);
    }
  }
  return static_cast<int>(list.size());
}

void DeleteOverSegment(int index, SegPoints& list) { list.erase(list.begin() + index); }

std::span<const SegPoint> PointsOn(const SegPoints& list, int stroke) {
  const auto found = std::ranges::equal_range(list, stroke, {}, &SegPoint::strokeIdx);
  return {found.begin(), found.end()};
}

void DropStrokeEnds(const LineInk& line, SegPoints& list) {
  std::erase_if(list, [&](const SegPoint& point) {
    return IsAnyOf(point.pointIdx, 0, line.strokes[point.strokeIdx].PointCount() - 1);
  });
}

}  // namespace HWR::OverSegForHMM
