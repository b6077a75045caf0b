// The whole ink of a request seen from above: which columns it covers, and the gaps between them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/ink.h"

namespace HWR::eurpost {

// Columns of ink with no gap of note between them.
struct InkSegment {
  int start = 0;
  int end = 0;
};

// The gaps between segments in two classes. Where these do not stand apart, both describe all gaps.
struct GapStatistics {
  int smallMean = 0;
  int largeMean = 0;
  int smallDeviation = 0;
  int largeDeviation = 0;
  int textExtent = 0;  // the width of the ink without its spaces

  bool Separated() const { return smallMean != largeMean && smallMean != 0; }
};

class InkProjection {
 public:
  // Of no ink.
  InkProjection() = default;
  // With `byStroke` a column names the widest stroke over it, counting from 1.
  InkProjection(InkView points, bool byStroke);

  // 0 for an empty column, and for any x outside the ink.
  int Column(int x) const { return InRange(x, 0, MaxX()) ? columns_[x] : 0; }
  int MaxX() const { return static_cast<int>(columns_.size()) - 1; }
  int InkedWidth() const { return inkedWidth_; }
  std::span<const InkSegment> Segments() const { return segments_; }
  GapStatistics Statistics() const;

  // Whether two pairs lie in one stroke. A pair outside the ink counts for the first stroke.
  bool IsSameInputStroke(int pairA, int pairB) const;

 private:
  void FindSegments();

  std::vector<uint16_t> columns_;
  std::vector<InkSegment> segments_;
  std::vector<int> strokeEnds_;  // the pair index behind each stroke's end mark
  int inkedWidth_ = 0;
};

}  // namespace HWR::eurpost
