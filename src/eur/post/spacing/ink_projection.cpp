/*
 * Projects the strokes of the ink onto the x axis and groups the covered columns into segments, in
 * ascending order and without overlap. The constructor does this once, and the queries only read
 * the result. Statistics() sorts the gaps between segments into narrow and wide ones around their
 * mean.
 */
#include "eur/post/spacing/ink_projection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "eur/post/line_layout.h"

namespace HWR::eurpost {
namespace {

constexpr int kMaxBridgedColumns = 11;

class Moments {
 public:
  void Add(int value) {
    sum_ += value;
    squares_ += Square(value);
    ++count_;
  }
  int Sum() const { return static_cast<int>(sum_); }
  int Mean() const { return static_cast<int>(DivOrZero(sum_, count_)); }
  int Deviation() const {
    // Mean() drops the fraction, so for the positive gaps added here the difference cannot fall
    // below 0.
    const int64_t variance = DivOrZero(squares_, count_) - Square(Mean());
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(variance))));
  }

 private:
  int64_t sum_ = 0;
  int64_t squares_ = 0;
  int count_ = 0;
};

}  // namespace

InkProjection::InkProjection(InkView points, bool byStroke) : columns_(BoxOf(points).MaxX + 1) {
  // The entry for empty columns is 0, so any stroke can claim them; of equally wide strokes the
  // later one wins.
  std::vector<int> widths = {0};
  for (const Stroke stroke : Strokes(points)) {
    strokeEnds_.push_back(OffsetOf(stroke, points) + static_cast<int>(stroke.size()) + 1);
    const RectHcr box = BoxOf(stroke);
    const auto number = static_cast<uint16_t>(widths.size());
    widths.push_back(box.Width());
    for (int x = box.MinX; x <= box.MaxX; ++x) {
      if (!byStroke) {
        columns_[x] = 1;
      } else if (widths[columns_[x]] <= box.Width()) {
        columns_[x] = number;
      }
    }
  }
  FindSegments();
}

void InkProjection::FindSegments() {
  for (int x = 0; x <= MaxX(); ++x) {
    if (columns_[x] == 0) continue;
    ++inkedWidth_;
    // Ink up to column 20 and again from 32 leaves 11 empty columns and stays one segment; from 33
    // a new one starts.
    if (segments_.empty() || x - segments_.back().end - 1 > kMaxBridgedColumns) {
      segments_.push_back({x, x});
    }
    segments_.back().end = x;
  }
}

GapStatistics InkProjection::Statistics() const {
  std::vector<int> gaps;
  int extent = 0;
  for (size_t i = 0; i < segments_.size(); ++i) {
    extent += segments_[i].end - segments_[i].start;
    const int gap = i == 0 ? kLineGap : segments_[i].start - segments_[i - 1].end;
    if (gap != kLineGap) gaps.push_back(gap);
  }

  Moments all, small, large;
  for (const int gap : gaps) all.Add(gap);
  const int low = all.Mean() - all.Deviation();
  const int high = all.Mean() + all.Deviation();
  // Gaps 14, 14 and 50 give the marks 9 and 43, and so classes of mean 14 and 50. Equal gaps all
  // go to the large class and leave a small mean of 0, which Separated() rejects.
  for (const int gap : gaps) (std::abs(gap - low) < std::abs(gap - high) ? small : large).Add(gap);

  if (large.Mean() - small.Mean() <= small.Deviation() + large.Deviation()) {
    return {all.Mean(), all.Mean(), all.Deviation(), all.Deviation(), extent};
  }
  return {small.Mean(), large.Mean(), small.Deviation(), large.Deviation(), extent + small.Sum()};
}

bool InkProjection::IsSameInputStroke(int pairA, int pairB) const {
  const auto strokeOf = [this](int pair) {
    // Finds the first end greater than the pair, so an end mark still counts for its own stroke.
    const auto stroke = std::ranges::upper_bound(strokeEnds_, pair);
    return stroke == strokeEnds_.end() ? strokeEnds_.begin() : stroke;
  };
  return strokeOf(pairA) == strokeOf(pairB);
}

}  // namespace HWR::eurpost
