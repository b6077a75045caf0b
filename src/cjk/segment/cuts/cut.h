// One candidate cut: the span before it, and that span's surroundings.
#pragma once

#include <cstdint>

#include "cjk/segment/cuts/line_layout.h"
#include "cjk/segment/span_table.h"

namespace HWR::segment {

// No span of several groups and of this shape is a character.
constexpr bool IsTooWide(const RectHcr& box, int coreHeight) {
  return box.Width() >= 2 * coreHeight && 2 * box.Width() >= 3 * box.Height();
}

// Starts behind a single group, and moves right a group at a time.
class Cut {
 public:
  Cut(const LineLayout& line, int firstGroup);

  // Requires HasNext().
  void JoinNextGroup();

  bool HasPrev() const { return span.first > 0; }
  bool HasNext() const { return span.End() < layout.GroupNum(); }
  bool IsWide() const { return span.count > 1 && IsTooWide(leftBox, layout.coreHeight); }

  int MeanX() const { return static_cast<int>(DivOrZero(sumX_, pointNum_)); }
  int MeanY() const { return static_cast<int>(DivOrZero(sumY_, pointNum_)); }

  // Indices into the line's points; a stroke end lies between two neighbours. PrevEnd() requires
  // HasPrev(). At the end of the line, both RightStart() and LeftEnd() are its last point.
  int PrevEnd() const { return LeftStart() - 2; }
  int LeftStart() const { return layout.StartOf(span.first); }
  int LeftEnd() const { return HasNext() ? RightStart() - 2 : layout.LastPoint(); }
  int RightStart() const { return HasNext() ? layout.StartOf(span.End()) : layout.LastPoint(); }

  const LineLayout& layout;
  Span span;
  RectHcr leftBox;        // of the span
  RectHcr boxBeforeJoin;  // of the span without its last group
  // The group on either side, with one more where the two look like one character. Empty at an end
  // of the line.
  RectHcr prevBox;
  RectHcr rightBox;

  // Between the groups of the span. They start from the extremes of the line.
  int innerGapSum;
  int maxInnerGap;
  int maxInnerShape;
  int maxOverlap;

 private:
  void TakeInk(const stTemplatePreSegHcr& group);
  RectHcr MergeRectByCondition(int near, int far) const;

  int64_t pointNum_ = 0;
  int64_t sumX_ = 0;
  int64_t sumY_ = 0;
};

}  // namespace HWR::segment
