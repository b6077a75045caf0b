/*
 * Builds one slot for each span of a scored line, so that the searches can look slots up instead
 * of assembling them. Slots, spans and cut scores share one index order, by first group and then
 * by length. The line and its groups are held by reference and must outlive the object.
 */
#include "cjk/segment/paths/line_spans.h"

#include <algorithm>

#include "cjk/segment/path_info.h"
#include "core/stroke_common.h"

namespace HWR::segment {

LineSpans::LineSpans(stSegGlobalInfoHcr& line, const sgWORDPATHHCR& groups, int maxGroups)
    : line_(line),
      groups_(groups),
      table_(line, groups.GroupNum(), maxGroups),
      coreHeight_(std::max(MTCStrokeCommon::GetCoreHeight(line.strokeInfo), 1)) {
  slots_.reserve(groups.groups.size() * maxGroups);
  for (int first = 0; first < GroupNum(); ++first) {
    top_ = std::min(top_, Group(first).box.MinY);
    bottom_ = std::max(bottom_, Group(first).box.MaxY);

    // One slot accumulates ink as the span grows by a group; each copy stored below is a snapshot
    // of that length.
    stTemplateInfoHcr slot;
    for (Span span{first, 1}; table_.Contains(span); span = span.Grown()) {
      SgmntPathInfo::AddPreSegTempl(slot, Group(span.Last()));
      slot.SetCandidates(Reading(span));
      slot.charScore2 = CutScore(span);
      all_.push_back(span);
      slots_.push_back(slot);
    }
  }
}

// The slot carries a copy of the cut score, so both must change together.
void LineSpans::AddToCutScore(Span span, int64_t delta) {
  line_.cutScores[IndexOf(span)] += delta;
  Slot(span).charScore2 += delta;
}

const stTempRecInfor& LineSpans::Reading(Span span) const {
  // Static, because a reference to it is returned.
  static constexpr stTempRecInfor kNotRecognized;
  return table_.Contains(span) ? table_.Result(span) : kNotRecognized;
}

}  // namespace HWR::segment
