// One line of ink, pre-segmented without the page pipeline: the way in for training a cut model.
//
//   LoneLine lone(ink, *request.Memory);
//   if (lone.PreSegment(request.LangID, request.Overlaid) == kOk) ... lone.Line(), lone.Groups()
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cjk/common/segment_line.h"

namespace HWR::cjk {

class LoneLine {
 public:
  // Copies the strokes, leaving out empty ones. The line is neither levelled nor searched for
  // symbols. `memory` must outlive this object.
  LoneLine(InkView ink, stGlobalMemoryHcr& memory);

  // Fills the memory's PreSegGroups. The result is that of PreSegment::SegmentChnKorJap.
  int PreSegment(int language, bool overlaid);

  // Ready for a segmenter, once it has been given its model.
  stSegGlobalInfoHcr& Line() { return line_; }
  const std::vector<stTemplatePreSegHcr>& Groups() const { return memory_.PreSegGroups.groups; }
  // For each stroke of the line, its index in the ink that was given.
  std::span<const int32_t> StrokeOrder() const { return strokeOrder_; }

 private:
  stGlobalMemoryHcr& memory_;
  StrokePointList points_;
  StrokePointList orgPoints_;
  std::vector<stStrokeInfoHcr> strokes_;
  std::vector<stStrokeInfoHcr> orgStrokes_;
  std::vector<int32_t> strokeOrder_;
  SegParam segParam_;
  stSegGlobalInfoHcr line_;
};

}  // namespace HWR::cjk
