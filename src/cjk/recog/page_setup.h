// What the recognition of a page and that of one character both begin with.
#pragma once

#include <new>

#include "cjk/common/post_line.h"
#include "cjk/lm/post_params.h"
#include "cjk/recog/lines/page.h"
#include "core/tuning.h"

namespace HWR::cjk {

// kErrBinding without a recognition library. kErrInk for a mark that is neither a stroke end nor
// the last pair, and for a coordinate that the 16-bit statistics cannot hold.
int CheckRequest(const stGlobalParamHcr& param);

// The presets, then the database's tuning, then the client's, which may be null.
void SetUpPostParams(PostProcParam& params, const stGlobalParamHcr& param,
                     const PARAMETERS_FOR_TUNING* tuning);

// The request's ink, measured and divided into lines.
class Page {
 public:
  explicit Page(stGlobalParamHcr& param) : param_(param) {
    if (statistics_.Construct() == 0) throw std::bad_alloc();
  }

  // The ink's count must leave out the end-of-ink pair.
  int Measure();
  int StrokeNum() const { return page_.data.strokeNum; }
  int LineNum() const { return page_.LineNum(); }

  stPrepLineInfoHcr SetLineInfo(int index);
  // Measures the strokes again, and adds them to the statistics.
  int MeasureLine(int index);
  int FirstStrokeOf(int line) const { return page_.LineBegin(line); }

 private:
  void ResetStatistics();
  // The strokes from `first` up to `end`, with a record to spare.
  stPrepDataHcr Stretch(int first, int end) const;

  stGlobalParamHcr& param_;
  SegParam statistics_;
  stPrepPageInfoHcr page_;
  std::vector<int> strokeStarts_;  // and then the end of the ink
};

// Without paths, and as the only line of its page.
stPostGlobalInfoHcr PostInfoOf(const stPrepLineInfoHcr& line, const stGlobalParamHcr& param);

// The first pair of each stroke, and then the end of the last one.
std::vector<int32_t> StrokeStarts(InkView ink);

}  // namespace HWR::cjk
