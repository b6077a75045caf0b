/*
 * Prepares a page for line finding. The ink is first cleared of stray pairs that look like marks,
 * then cut into strokes, and the stroke sizes go into the request's statistics. This order
 * matters, because the strokes are measured from the marks. CJK ink is reported as one line in the
 * order written, while other ink goes to LineSplitter, which reorders it.
 */
#include "eur/frontend/lines/line_separator.h"

#include <algorithm>

#include "core/error.h"
#include "core/global_preproc.h"
#include "core/mean.h"
#include "core/stroke_common.h"

namespace HWR {
namespace {

// Every later stage takes any pair in the column of the marks for a mark.
void MovePointsOffMarkColumn(std::span<Point> ink) {
  for (Point& pair : ink) {
    if (IsInkEnd(pair)) return;
    if (IsMark(pair) && !IsStrokeEnd(pair)) pair.x = kMaxCoordinate;
  }
}

std::vector<stStrokeInfoHcr> MeasureClosedStrokes(InkView ink) {
  std::vector<stStrokeInfoHcr> strokes = MeasureStrokes(ink);
  if (!strokes.empty()) {
    const int end = strokes.back().start + strokes.back().pointNum;
    // A last stroke counts only when a stroke end follows its points, so ink that breaks off
    // without one loses that stroke.
    if (end == std::ssize(ink) || !IsStrokeEnd(ink[end])) strokes.pop_back();
  }
  strokes.resize(std::min<size_t>(strokes.size(), kMaxCursiveStrokes));
  for (stStrokeInfoHcr& stroke : strokes) stroke.pageStart = stroke.start;
  return strokes;
}

void SetSizeStatistics(StrokeRecords strokes, SegParam& statistics) {
  Mean tallHeight;
  Mean wideWidth;
  Mean gap;
  int right = 0;
  for (size_t i = 0; i < strokes.size(); ++i) {
    const stStrokeInfoHcr& stroke = strokes[i];
    statistics.SetMaxWidth(std::max(statistics.GetMaxWidth(), static_cast<int16_t>(stroke.width)));
    statistics.SetMaxHeight(
        std::max(statistics.GetMaxHeight(), static_cast<int16_t>(stroke.height)));
    if (stroke.height > stroke.width) tallHeight.Add(stroke.height);
    if (stroke.width > stroke.height) wideWidth.Add(stroke.width);
    // The gap runs from the rightmost edge of all strokes so far, so a stroke that steps back adds
    // none. With right at 100, a stroke from 112 adds 12 and one from 101 adds nothing.
    if (i >= 2 && stroke.box.MinX - right > 1) gap.Add(stroke.box.MinX - right);
    right = std::max(right, stroke.box.MaxX);
  }
  // The fallbacks for height and width are the maxima, so the loop above has to finish first.
  statistics.SetAveDist(static_cast<int16_t>(gap.Or(2)));
  statistics.SetAveHeight(static_cast<int16_t>(tallHeight.Or(statistics.GetMaxHeight())));
  statistics.SetAveWidth(static_cast<int16_t>(wideWidth.Or(statistics.GetMaxWidth())));
}

}  // namespace

int LineSeperator::ProcessForAllLines(stGlobalInfoEurHcr& info, bool noSplit,
                                      frontend::LineEnds& lineEnds,
                                      frontend::StrokeOrigins& origins) {
  MovePointsOffMarkColumn(info.ink);
  info.strokes = MeasureClosedStrokes(info.ink);
  if (info.strokes.empty()) return Fail(kErrGeneral, "LineSeperator::ProcessForAllLines");
  SetSizeStatistics(info.strokes, info.statistics);
  // The line ends and origins stay as the caller passed them.
  if (noSplit) return kOk;

  if (IsCjk(info.param.LangID)) {
    lineEnds = {static_cast<int>(info.strokes.size())};
  } else {
    lineEnds = LineSplitter::splitStrokesToLines(info, kMaxLines, origins, info.param.LangID,
                                                 info.param.RecogMode == kModeLines);
  }
  return kOk;
}

}  // namespace HWR
