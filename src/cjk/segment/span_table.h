// A span is a run of stroke groups that might be one character. The table holds what cut scoring
// found out about each span of a line.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "cjk/common/segment_line.h"

namespace HWR::segment {

inline constexpr int kMaxSpanGroups = 8;
inline constexpr int kMaxOverlaidSpanGroups = 10;

// Follows the last cut score. It is a legal score too, and is read as that of a line of one group:
// index the list, never scan it.
inline constexpr int64_t kCutListEnd = 10000;

struct Span {
  int first = 0;
  int count = 1;

  constexpr int Last() const { return first + count - 1; }
  constexpr int End() const { return first + count; }
  constexpr Span Grown() const { return {first, count + 1}; }

  friend constexpr bool operator==(Span, Span) = default;
};

// A view of the line's `spanRecogs` and `cutScores`. Spans must be ones that it Contains().
class SpanTable {
 public:
  SpanTable(const stSegGlobalInfoHcr& line, int groupNum, int maxGroups)
      : line_(line), groupNum_(groupNum), maxGroups_(maxGroups) {}

  int GroupNum() const { return groupNum_; }
  int MaxGroups() const { return maxGroups_; }
  // The groups in the longest span that starts at `first`.
  int LongestFrom(int first) const { return std::min(maxGroups_, groupNum_ - first); }
  bool Contains(Span span) const {
    return span.first >= 0 && span.count >= 1 && span.count <= LongestFrom(span.first);
  }

  // Into `spanRecogs` and the lists parallel to it, whose rows are all equally long.
  int RecordIndex(Span span) const { return span.first * maxGroups_ + span.count - 1; }
  // Into `cutScores`, whose rows shorten toward the end of the line.
  int CutIndex(Span span) const {
    const int overhang = maxGroups_ - groupNum_ - 1;
    return RecordIndex(span) - (Triangle(span.first + overhang) - Triangle(overhang));
  }

  const stTempRecInfor& Result(Span span) const { return line_.spanRecogs[RecordIndex(span)]; }
  // Positive when a character is likely to end with this span.
  int64_t Score(Span span) const { return line_.cutScores[CutIndex(span)]; }

 private:
  static constexpr int Triangle(int n) { return n > 0 ? n * (n + 1) / 2 : 0; }

  const stSegGlobalInfoHcr& line_;
  int groupNum_;
  int maxGroups_;
};

inline constexpr int64_t kSureCharScore = 150;

// How far the best candidate leads the sixth, or the last if there are fewer: from 100, not at all,
// to kSureCharScore. The list must not be empty. A best distance of 0 is set to 1.
inline int64_t RatioScore(cjk::CandidateList& list) {
  if (list.dists[0] == 0) list.dists[0] = 1;
  if (list.candNum < 2) return kSureCharScore;
  const int rival = std::min(list.candNum, 6) - 1;
  return std::min<int64_t>(100 * list.dists[rival] / list.dists[0], kSureCharScore);
}

}  // namespace HWR::segment
