#include "cjk/recog/presegment/block_reorder.h"

#include <algorithm>
#include <numeric>

#include "cjk/recog/presegment/group_merge.h"
#include "cjk/recog/presegment/stroke_measures.h"
#include "core/error.h"
#include "core/stroke_common.h"

namespace HWR::cjk::presegment {
namespace {

struct StrokeRun {
  int first;
  int end;
  RectHcr box;  // plain
  bool outOfPlace;
};

std::vector<StrokeRun> FindRuns(StrokeRecords strokes, const Cuts& cuts,
                                const std::vector<bool>& delayed, int coreHeight) {
  std::vector<StrokeRun> runs;
  int first = 0;
  int furthestStart = 0;
  for (const int end : RunEnds(cuts)) {
    const RectHcr box = BoxOf(strokes.subspan(first, end - first));
    const int lag = furthestStart - MakeGroup(strokes, first, end).meanX;
    runs.push_back({first, end, box, delayed[first] || lag * 29 / 10 > coreHeight});
    furthestStart = std::max(furthestStart, box.MinX);
    first = end;
  }
  return runs;
}

// The run starts further left than `next`, but as its lower part.
bool HangsUnder(const RectHcr& run, const RectHcr& next, int coreHeight) {
  return next.MaxY < run.CenterY() && PreprocUtilCJK::GetNearestDist(next, run) < coreHeight >> 2 &&
         next.MinX - run.MaxX < coreHeight >> 3;
}

// The run touches the stroke before its place, but has more to do with the stroke after it.
bool LeansOnNext(const RectHcr& run, const RectHcr& before, const RectHcr& after) {
  const auto distance = [&](const RectHcr& to) { return PreprocUtilCJK::GetNearestDist(run, to); };
  const auto reach = [&](const RectHcr& into) {
    return std::max(std::min(into.MaxX - run.MinX, run.MaxX - into.MinX), 0);
  };
  return distance(after) <= distance(before) && run.MinX <= before.MaxX &&
         reach(before) <= reach(after);
}

void MoveRunsBack(std::vector<StrokeRun>& runs, StrokeRecords strokes, int coreHeight) {
  for (auto run = runs.begin(); run != runs.end(); ++run) {
    if (!run->outOfPlace) continue;
    auto place = run;
    while (place != runs.begin() && (place - 1)->box.MinX > run->box.MinX) --place;
    if (place == run) continue;

    if (HangsUnder(run->box, place->box, coreHeight) ||
        (place != runs.begin() &&
         LeansOnNext(run->box, strokes[(place - 1)->end - 1].box, strokes[place->first].box))) {
      ++place;
    }
    std::rotate(place, run, run + 1);
  }
}

// Stroke i becomes the former stroke order[i]. The records are out of date afterwards.
void PermuteInk(std::span<Point> ink, StrokeRecords strokes, std::span<const int> order) {
  StrokePointList permuted;
  permuted.reserve(ink.size());
  for (const int stroke : order) AppendStroke(permuted, strokes[stroke].PointsIn(ink));
  std::copy_n(permuted.begin(), std::min(permuted.size(), ink.size()), ink.begin());
}

// The same order for the written line: the kept strokes change places among themselves.
std::vector<int> WrittenOrder(const stSegGlobalInfoHcr& line, std::span<const int> order) {
  std::vector<int> written(line.orgStrokeInfo.size());
  std::iota(written.begin(), written.end(), 0);
  for (int i = 0; i < line.StrokeNum(); ++i) written[line.OrgStroke(i)] = line.OrgStroke(order[i]);
  return written;
}

// The statistics are not reset, so the line now counts more than once. The cut models were trained
// that way.
bool RebuildRecords(stSegGlobalInfoHcr& line, int maxStrokes) {
  SegParam& seg = *line.segParam;
  stPrepDataHcr written{line.orgPoints, line.orgStrokeInfo};
  if (MTCStrokeCommon::GetStrokeInfo(written, seg, maxStrokes, ScanMode::kLine) != kOk ||
      !AnalyzeStrokes(line)) {
    return false;
  }
  for (int i = 0; i < line.StrokeNum(); ++i) {
    // The written ends decide only where the processed ones cannot.
    const Stroke asWritten = line.orgStrokeInfo[line.OrgStroke(i)].PointsIn(line.orgPoints);
    ClassifyByEnds(line.strokeInfo[i], asWritten, seg);
    ClassifyByEnds(line.strokeInfo[i], line.StrokePoints(i), seg);
  }
  return true;
}

}  // namespace

void StrokereOrderInBlock(stSegGlobalInfoHcr& line, std::span<int32_t> strokeOrder,
                          const std::vector<bool>& delayed, int coreHeight, int maxStrokes,
                          Cuts& cuts) {
  std::vector<StrokeRun> runs = FindRuns(line.strokeInfo, cuts, delayed, coreHeight);
  MoveRunsBack(runs, line.strokeInfo, coreHeight);

  std::vector<int> order;
  for (const StrokeRun& run : runs) {
    for (int stroke = run.first; stroke < run.end; ++stroke) {
      cuts[order.size()] = stroke + 1 == run.end ? Cut::kYes : Cut::kNo;
      order.push_back(stroke);
    }
  }

  const std::vector<int> writtenOrder = WrittenOrder(line, order);
  PermuteInk(line.points, line.strokeInfo, order);
  PermuteInk(line.orgPoints, line.orgStrokeInfo, writtenOrder);
  const std::vector<int32_t> former(strokeOrder.begin(), strokeOrder.end());
  for (size_t i = 0; i < former.size(); ++i) strokeOrder[i] = former[writtenOrder[i]];

  if (!RebuildRecords(line, maxStrokes)) RecordError(kErrGeneral, "StrokereOrderInBlock");
}

}  // namespace HWR::cjk::presegment
