/*
 * Builds one line from raw ink, with the strokes and their measures held in the object's own
 * members, and hands it to PreSegmentLine to be cut into groups.
 */
#include "cjk/recog/presegment/lone_line.h"

#include <new>

#include "cjk/recog/presegment/presegment.h"
#include "core/stroke_common.h"

namespace HWR::cjk {

LoneLine::LoneLine(InkView ink, stGlobalMemoryHcr& memory) : memory_(memory), line_(memory) {
  for (int index = 0; const Stroke stroke : Strokes(ink)) {
    if (!stroke.empty()) {
      AppendStroke(points_, stroke);
      strokeOrder_.push_back(index);
    }
    // Empty strokes are counted too: if the second of three is empty, strokeOrder_ becomes 0, 2.
    ++index;
  }
  strokes_ = MeasureStrokes(points_);
  orgPoints_ = points_;
  orgStrokes_ = strokes_;
  if (segParam_.Construct() == 0) throw std::bad_alloc();

  line_.points = points_;
  line_.strokeInfo = strokes_;
  line_.orgPoints = orgPoints_;
  line_.orgStrokeInfo = orgStrokes_;
  line_.segParam = &segParam_;
}

int LoneLine::PreSegment(int language, bool overlaid) {
  return PreSegmentLine(line_, strokeOrder_, language, memory_.PreSegGroups, overlaid,
                        line_.StrokeNum() + 1);
}

}  // namespace HWR::cjk
