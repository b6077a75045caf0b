// One line on its way through pre-segmentation, cut scoring and the path search.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cjk/common/work_memory.h"
#include "core/language.h"
#include "core/model_views.h"
#include "core/seg_param.h"
#include "core/stop_flag.h"
#include "core/stroke_info.h"

namespace HWR {

// Made anew for each line. It owns nothing: the ink is the page pipeline's, and the results are the
// work memory's own lists under the names that the segmenters know them by.
struct stSegGlobalInfoHcr {
  explicit stSegGlobalInfoHcr(stGlobalMemoryHcr& memory)
      : cutScores(memory.CutScores), spanRecogs(memory.SpanRecogs), wordPaths(memory.WordPathBuf) {}

  // The processed line: levelled, and without drawn symbols. Each stroke has its end mark, and
  // there is neither an end-of-ink pair nor a spare record. Pre-segmentation may reorder the
  // strokes.
  std::span<Point> points;
  std::span<stStrokeInfoHcr> strokeInfo;
  // The line as it was written, symbols included, in the same form.
  std::span<Point> orgPoints;
  std::span<stStrokeInfoHcr> orgStrokeInfo;
  // For each processed stroke, its index in the written line. Read only when symbols were taken
  // out. It stays true through a reordering, which moves the written strokes among these same
  // places.
  std::span<const int32_t> keptStrokes;

  SegParam* segParam = nullptr;
  const GmmModel* gmmModel = nullptr;  // null scores like a model without mixtures
  const StopSignal* stopFlag = nullptr;
  int16_t recogMode = kModeLine;
  int32_t lineIndex = 0;
  int32_t prevStrokeNum = 0;  // written strokes of all earlier lines

  // What the segmenter leaves.
  int32_t coreHeight = 1;
  std::vector<int64_t>& cutScores;
  std::vector<stTempRecInfor>& spanRecogs;
  std::vector<stWordPathHcr>& wordPaths;  // best first

  int PointNum() const { return static_cast<int>(points.size()); }
  int StrokeNum() const { return static_cast<int>(strokeInfo.size()); }
  int OrgStrokeNum() const { return static_cast<int>(orgStrokeInfo.size()); }
  int WordPathNum() const { return static_cast<int>(wordPaths.size()); }

  Stroke StrokePoints(int stroke) const { return strokeInfo[stroke].PointsIn(points); }
  // The index in the written line of a processed stroke.
  int OrgStroke(int stroke) const {
    return StrokeNum() < OrgStrokeNum() ? keptStrokes[stroke] : stroke;
  }
  bool IsStopped() const { return stopFlag != nullptr && stopFlag->IsRaised(); }
};

}  // namespace HWR
