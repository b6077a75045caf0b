/*
 * Splits a line of strokes into groups, the pieces that later recognition works on. PreSegmentLine
 * clears the old results, measures the strokes, has one cut entry per stroke decided, and turns
 * the runs between cuts into groups. Normal writing goes through BlockScan, which may lead to a
 * reordering of delayed strokes, and its groups are then merged with neighbours. Overlaid Chinese
 * takes its cuts from DecideOverlaidCuts and skips both steps. The line's SegParam gathers group
 * sizes along the way, so it has to be reset first.
 */
#include "cjk/recog/presegment/presegment.h"

#include <algorithm>
#include <numeric>

#include "cjk/recog/presegment/block_reorder.h"
#include "cjk/recog/presegment/block_scan.h"
#include "cjk/recog/presegment/group_merge.h"
#include "cjk/recog/presegment/overlaid_cuts.h"
#include "cjk/recog/presegment/stroke_measures.h"
#include "core/error.h"
#include "core/stroke_common.h"

namespace HWR {
namespace cjk {
namespace {

using namespace presegment;

// The cuts of normal writing. False for a language without a join test.
bool hcrPreSeg(int language, int maxStrokes, stSegGlobalInfoHcr& line,
               std::span<int32_t> strokeOrder, Cuts& cuts) {
  if (!IsCjk(language)) return false;
  const int coreHeight = MTCStrokeCommon::GetCoreHeight(line.strokeInfo);
  BlockScan scan(line.strokeInfo, *line.segParam, coreHeight, cuts);
  scan.Run(language);
  // Reordering comes before the groups are made, because TempGenerate addresses strokes by their
  // position in the line.
  if (std::ranges::find(scan.Delayed(), true) != scan.Delayed().end()) {
    StrokereOrderInBlock(line, strokeOrder, scan.Delayed(), coreHeight, maxStrokes, cuts);
  }
  return true;
}

bool DecideCuts(int language, bool overlaid, int maxStrokes, stSegGlobalInfoHcr& line,
                std::span<int32_t> strokeOrder, Cuts& cuts) {
  if (!overlaid) return hcrPreSeg(language, maxStrokes, line, strokeOrder, cuts);
  // Overlaid Japanese or Korean is refused here, and PreSegmentLine then returns kErrPreSegment.
  if (!IsChinese(language)) return false;
  DecideOverlaidCuts(line.strokeInfo, *line.segParam, language, cuts);
  return true;
}

bool StrokeMerg(SegParam& seg, StrokeRecords strokes, int first, int end, sgWORDPATHHCR& groups) {
  // Checked before adding, so this function never takes the list past kMaxGroups. Groups added
  // earlier stay in it on failure.
  if (groups.GroupNum() == kMaxGroups) return Fail(kErrGeneral, "StrokeMerg", false);
  const RectHcr& box = groups.groups.emplace_back(MakeGroup(strokes, first, end)).box;

  const auto height = static_cast<int16_t>(box.Height());
  const auto width = static_cast<int16_t>(box.Width());
  seg.SetMaxCharHeight(std::max(seg.GetMaxCharHeight(), height));
  seg.SetMaxCharWidth(std::max(seg.GetMaxCharWidth(), width));
  // Sums, despite their names.
  seg.SetAveCharHeight(static_cast<int16_t>(seg.GetAveCharHeight() + height));
  seg.SetAveCharWidth(static_cast<int16_t>(seg.GetAveCharWidth() + width));
  return true;
}

bool TempGenerate(const stSegGlobalInfoHcr& line, const Cuts& cuts, sgWORDPATHHCR& groups) {
  int first = 0;
  // An end is one past the run's last stroke, so it is also the next run's start: ends 2 and 5
  // give strokes 0 to 1 and 2 to 4.
  for (const int end : RunEnds(cuts)) {
    if (!StrokeMerg(*line.segParam, line.strokeInfo, first, end, groups)) {
      return Fail(kErrGeneral, "TempGenerate", false);
    }
    first = end;
  }
  return true;
}

// The part of the page's stroke order that belongs to this line.
std::span<int32_t> StrokeOrderOf(const stSegGlobalInfoHcr& line, const stGlobalParamHcr& request) {
  LineMapping* mapping = request.PntData ? request.PntData->GetMappedData() : nullptr;
  // Without a mapping that covers the line, the order is an empty span. With 7 strokes before the
  // line and 3 in it, the mapping needs 10 entries, and 7 to 9 are returned.
  if (mapping == nullptr ||
      line.prevStrokeNum + line.OrgStrokeNum() > std::ssize(mapping->StrokeOrder)) {
    return {};
  }
  return std::span(mapping->StrokeOrder).subspan(line.prevStrokeNum, line.OrgStrokeNum());
}

}  // namespace

int PreSegmentLine(stSegGlobalInfoHcr& line, std::span<int32_t> strokeOrder, int language,
                   sgWORDPATHHCR& groups, bool overlaid, int maxStrokes) {
  groups.groups.clear();
  line.segParam->Init();
  if (!AnalyzeStrokes(line)) return Fail(kErrGeneral, "PreSegment::Segment");

  Cuts cuts(line.strokeInfo.size(), Cut::kUndecided);
  // The last stroke has no successor to be compared with, so its cut is fixed here; an empty line
  // has no entry to set.
  if (!cuts.empty()) cuts.back() = Cut::kYes;
  if (!DecideCuts(language, overlaid, maxStrokes, line, strokeOrder, cuts) ||
      !TempGenerate(line, cuts, groups)) {
    RecordError(kErrGeneral, "hcrPreSeg");
    return Fail(kErrGeneral, "PreSegment::Segment", kErrPreSegment);
  }

  if (!overlaid) {
    MergeNeighbours(line.strokeInfo, *line.segParam, language, groups);
    UpdateGroupStatistics(*line.segParam, groups, language);
  }
  // Done after merging, which can change the strokes that a group covers.
  for (stTemplatePreSegHcr& group : groups.groups) {
    group.box2 = BoxOf(line.strokeInfo.subspan(group.firstStroke, group.strokeNum));
  }
  line.wordPaths.assign(1, {});
  return kOk;
}

}  // namespace cjk

int PreSegment::SegmentChnKorJap(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request,
                                 int language, sgWORDPATHHCR& groups, bool overlaid,
                                 int maxStrokes) {
  return cjk::PreSegmentLine(line, cjk::StrokeOrderOf(line, request), language, groups, overlaid,
                             maxStrokes);
}

void PreSegment::GetStrokeFeatures(std::span<stStrokeInfoHcr> records, InkView points,
                                   const SegParam& param, std::span<int32_t> order) {
  for (stStrokeInfoHcr& record : records) {
    cjk::presegment::ClassifyByEnds(record, record.PointsIn(points), param);
  }
  // Clipped to the shorter of the two: 5 records and room for 3 give 0, 1, 2, and entries beyond
  // the records stay untouched.
  order = order.first(std::min(order.size(), records.size()));
  std::iota(order.begin(), order.end(), 0);
}

}  // namespace HWR
