// A line's ink as pixels.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/cursive_line.h"
#include "core/numeric.h"

namespace HWR::HMMFeature {

// Stored column by column, since that is how the features read it. Starts out empty.
class LineImage {
 public:
  LineImage(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}
  explicit LineImage(const stBaselineHcr& line) : LineImage(line.right + 1, line.bottom + 1) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const {
    return InRange(x, 0, width_ - 1) && InRange(y, 0, height_ - 1);
  }

  std::span<const uint8_t> Column(int x) const {
    return std::span(pixels_).subspan(Index(x, 0), static_cast<size_t>(height_));
  }

  // Outside the image a pixel reads as 0 and cannot be raised.
  uint8_t At(int x, int y) const { return Contains(x, y) ? pixels_[Index(x, y)] : 0; }
  void Raise(int x, int y, uint8_t value) {
    if (Contains(x, y) && pixels_[Index(x, y)] < value) pixels_[Index(x, y)] = value;
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(x) * height_ + y; }

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace HWR::HMMFeature
