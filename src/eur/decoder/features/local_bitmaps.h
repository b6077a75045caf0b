// The ink in a window of 24 x 33 pixels around a point. All counts have 8 bits and wrap.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/ink.h"

namespace HWR::HMMFeature {

// 3 x 3, row by row from the top left.
using Cells = std::array<uint8_t, 9>;
// Movement to the lower right, lower left, upper left and upper right.
using Quadrants = std::array<uint8_t, 4>;

// The reference ink, arranged so that the part of it near a point is found at once.
class Surroundings {
 public:
  explicit Surroundings(InkView reference);

  // Weighted point counts in cells that overlap.
  Cells GenBitmap4(Point centre) const;
  // Plain point counts in cells that do not.
  Cells GenBitmap(Point centre) const;
  // A histogram of the directions of the steps.
  Quadrants GenBitmapA2(Point centre) const;

 private:
  struct Sample {
    Point at;
    Quadrants votes;  // of the step that leaves it
  };

  std::span<const Sample> InColumns(int left, int right) const;

  std::vector<Sample> samples_;  // by x
};

// Marks the quadrant of one step, and a second bin when the step is steep.
Quadrants AngleBitmap(int dx, int dy);

}  // namespace HWR::HMMFeature
