// The scored line as the path searches see it: every run of groups that may be one character.
#pragma once

#include <cstdint>
#include <vector>

#include "cjk/segment/span_table.h"

namespace HWR::segment {

inline constexpr int64_t kUnreadCharScore = -100;  // of a slot whose candidates count for nothing

// A slot depends only on its span, so each is built once here and the paths copy it.
class LineSpans {
 public:
  // The line has been scored with spans of up to `maxGroups` groups.
  LineSpans(stSegGlobalInfoHcr& line, const sgWORDPATHHCR& groups, int maxGroups);

  int GroupNum() const { return groups_.GroupNum(); }
  int CoreHeight() const { return coreHeight_; }
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  const stSegGlobalInfoHcr& Line() const { return line_; }
  const stTemplatePreSegHcr& Group(int group) const { return groups_.groups[group]; }
  // Negative where the group overlaps its predecessor.
  int GapBefore(int group) const { return Group(group).box.MinX - Group(group - 1).box.MaxX; }

  // By first group, then by length: the order of the line's cut scores.
  const std::vector<Span>& All() const { return all_; }
  int IndexOf(Span span) const { return table_.CutIndex(span); }

  bool EndsLine(Span span) const { return span.End() == GroupNum(); }
  // Unlike a slot's count, this one does not stop at 32.
  int StrokeNum(Span span) const {
    return groups_.FirstStroke(span.End()) - groups_.FirstStroke(span.first);
  }
  // With the strokes of the next group, if there is one.
  int StrokeNumIfGrown(Span span) const { return StrokeNum(EndsLine(span) ? span : span.Grown()); }

  int64_t CutScore(Span span) const { return table_.Score(span); }
  void AddToCutScore(Span span, int64_t delta);
  // "Not recognized" for a span that is too long, or leaves the line.
  const stTempRecInfor& Reading(Span span) const;

  // The span's ink and candidates, with its cut score as `charScore2`. Not yet rated.
  const stTemplateInfoHcr& Slot(Span span) const { return slots_[IndexOf(span)]; }
  stTemplateInfoHcr& Slot(Span span) { return slots_[IndexOf(span)]; }

 private:
  stSegGlobalInfoHcr& line_;
  const sgWORDPATHHCR& groups_;
  SpanTable table_;
  int coreHeight_;
  int top_ = 10000;
  int bottom_ = 0;
  std::vector<Span> all_;
  std::vector<stTemplateInfoHcr> slots_;
};

inline void RateCandidates(stTemplateInfoHcr& slot) {
  slot.charScore = slot.candNum == 0 ? kUnreadCharScore : RatioScore(slot);
}

}  // namespace HWR::segment
