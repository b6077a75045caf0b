// Cuts a line into runs of strokes that surely belong to one character, so that the segmenters have
// only the places between these groups to decide.
#pragma once

#include <cstdint>
#include <span>

#include "cjk/common/segment_line.h"
#include "core/request_state.h"

namespace HWR {
namespace cjk {

inline constexpr int kErrPreSegment = 1302;

// PreSegment::SegmentChnKorJap without a request. `strokeOrder` has an entry for each written
// stroke of the line and is permuted with the strokes; it may be empty.
int PreSegmentLine(stSegGlobalInfoHcr& line, std::span<int32_t> strokeOrder, int language,
                   sgWORDPATHHCR& groups, bool overlaid, int maxStrokes);

}  // namespace cjk

class PreSegment {
 public:
  // Measures and classifies the strokes anew, fills `groups` and leaves the line's statistics as
  // the segmenters expect them. Strokes that were written late may be moved back to their
  // character: both inks of the line, which must not share storage, their records and the request's
  // StrokeOrder then follow. On success the line has one empty word path.
  //
  // Returns 0; 1 when the strokes cannot be measured; kErrPreSegment for a language that has no
  // such writing, or for too many groups.
  static int SegmentChnKorJap(stSegGlobalInfoHcr& line, const stGlobalParamHcr& request,
                              int language, sgWORDPATHHCR& groups, bool overlaid, int maxStrokes);

  // Classifies strokes by their ends in `points`, and numbers the start of `order` 0, 1, 2...
  static void GetStrokeFeatures(std::span<stStrokeInfoHcr> records, InkView points,
                                const SegParam& param, std::span<int32_t> order = {});
};

}  // namespace HWR
