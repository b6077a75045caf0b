// Follows the over-segmentation through the frames. Characters may end only near its points, and
// may span only so many of its segments. Without points it forbids nothing.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace HWR::decoder {

class SegmentTrack {
 public:
  int64_t Index() const { return index_; }

  void SetIndex(int index) { index_ = pointsSeen_ = index; }
  void BeginSegment() { ++index_; }

  // The points are frames of the whole stream counted from 0; their signs mean nothing here.
  void BeginBlock(std::span<const int32_t> points) {
    points_.assign(points.begin(), points.end());
    cursor_ = 0;
    previousFrame_ = kLongAgo;
    if (points.empty()) return;
    if (pointsSeen_ > 0) BeginSegment();  // for the last point of the block before
    pointsSeen_ += std::ssize(points);
  }

  bool IsFarFromPoints(int frame, int ahead, int behind) const {
    return cursor_ < points_.size() && NextFrame() - frame > ahead &&
           frame - previousFrame_ > behind;
  }

  // Whether a segment ends with this frame and another follows in its block.
  bool IsAtPoint(int frame) const {
    return index_ < pointsSeen_ && cursor_ < points_.size() && NextFrame() == frame;
  }

  void PassPoint() {
    previousFrame_ = NextFrame();
    ++cursor_;
    BeginSegment();
  }

 private:
  static constexpr int kLongAgo = -10086;

  int64_t NextFrame() const { return std::abs(int64_t{points_[cursor_]}) + 1; }

  std::vector<int32_t> points_;
  size_t cursor_ = 0;
  int64_t index_ = 0;
  int64_t pointsSeen_ = 0;
  int64_t previousFrame_ = kLongAgo;
};

}  // namespace HWR::decoder
