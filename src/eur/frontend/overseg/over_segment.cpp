#include "eur/frontend/overseg/over_segment.h"

#include <algorithm>

#include "core/error.h"
#include "eur/frontend/overseg/delayed/delayed_path.h"
#include "eur/frontend/overseg/merge.h"
#include "eur/frontend/overseg/proposals.h"

namespace HWR::OverSegForHMM {
namespace {

void Segment_NoDelayedStroke(const LineInk& line, SegPoints points, std::vector<int32_t>& segList) {
  DropStrokeEnds(line, points);
  int first = 0;
  for (int stroke = 0; stroke < line.StrokeCount(); ++stroke) {
    if (stroke > 0) segList.push_back(first);
    for (const SegPoint& point : PointsOn(points, stroke)) {
      segList.push_back(-(first + point.pointIdx));
    }
    first += line.strokes[stroke].PointCount();
    segList.push_back(first - 1);
  }
}

}  // namespace

int Segment(LineInk& line, std::vector<int32_t>& segList) {
  segList.clear();
  const SegPoints points = MergeProposals(line, ProposeSegPoints(line));
  const auto isDelayed = [](const LineStroke& stroke) { return stroke.Has(kStrokeDelayedMark); };
  if (std::ranges::any_of(line.strokes, isDelayed)) {
    return Segment_DelayedStroke(line, points, segList);
  }
  Segment_NoDelayedStroke(line, points, segList);
  return kOk;
}

}  // namespace HWR::OverSegForHMM
