// Runs of consecutive strokes that belong to one character. The segmenters never cut inside one.
#pragma once

#include <cstdint>
#include <vector>

#include "core/rect.h"

namespace HWR {
namespace cjk {

inline constexpr int kMaxGroups = 2047;  // of one line

}  // namespace cjk

struct stTemplatePreSegHcr {
  // The union of the strokes' adjusted boxes. In normal Chinese and Korean writing it is then drawn
  // in until the mean point is its centre.
  RectHcr box;
  RectHcr box2;  // the extent of the ink
  int32_t strokeNum = 0;
  int32_t height = 0;  // of `box`, both edges counted
  int32_t width = 0;
  int32_t meanX = 0;
  int32_t meanY = 0;
  int32_t pointNum = 0;  // without end marks
  int32_t firstStroke = 0;

  constexpr int32_t EndStroke() const { return firstStroke + strokeNum; }
};

// The groups of one line, in writing order; together they cover its strokes.
struct sgWORDPATHHCR {
  std::vector<stTemplatePreSegHcr> groups;

  int GroupNum() const { return static_cast<int>(groups.size()); }

  // Also defined for the place behind the last group, where it is the line's stroke count.
  int FirstStroke(int group) const {
    if (group < GroupNum()) return groups[group].firstStroke;
    return groups.empty() ? 0 : groups.back().EndStroke();
  }
};

}  // namespace HWR
