// Measures of a line's ink from which the cut features are made.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "cjk/common/segment_line.h"
#include "core/stroke_common.h"

namespace HWR {
namespace segment {

using Groups = std::span<const stTemplatePreSegHcr>;

// The pairs of the groups from `first` to `last`, stroke ends included.
InkView InkOfGroups(const stSegGlobalInfoHcr& line, Groups groups, int first, int last);

// Scaled ink, which outgrows 16 bits when the line is flat.
struct ResampledInk {
  struct Pair {
    int32_t x, y;

    friend constexpr bool operator==(Pair, Pair) = default;
  };
  static constexpr Pair kStrokeEnd{-1, 0};

  std::vector<Pair> pairs;
  std::vector<int32_t> strokeStarts{0};  // one more than there are strokes
  bool unchanged = false;                // neither scaled nor filled in

  std::span<const Pair> OfStrokes(int first, int end) const {
    return {pairs.begin() + strokeStarts[first], pairs.begin() + strokeStarts[end]};
  }
};

// Points by cell, three by three, in rows from the top left.
using Bitmap = std::array<uint16_t, 9>;

// Lays a grid over a box of the given size at the group's corner, and sums the areas that the ink
// spans within its cells. `ink` starts with the group.
int64_t GetGroupArea(InkView ink, const stTemplatePreSegHcr& group, int width, int height);

}  // namespace segment

class SgmntStrokeInfo {
 public:
  // The mean of all points.
  static int GetCenterX(StrokeRecords strokes);
  static int GetCenterY(StrokeRecords strokes);
  static int GetCoreHeight(StrokeRecords strokes) {
    return MTCStrokeCommon::GetCoreHeight(strokes);
  }

  // How far apart the outlines that face each other behind `group` are, averaged over eight
  // horizontal bands. The second form is for overlaid writing.
  static int GetShapeDis(const stSegGlobalInfoHcr& line, segment::Groups groups, int group,
                         int coreHeight);
  static int GetGroupShapeDis2(const stSegGlobalInfoHcr& line, segment::Groups groups, int group,
                               int coreHeight);

  // Scales closed strokes and fills them in, to points about `step` apart. The ink is left
  // unchanged for a step of 0, and when it would grow beyond 32,767 pairs.
  static segment::ResampledInk Interpolation(InkView ink, int step, double scale);

  // `box` is in the coordinates from before scaling.
  static segment::Bitmap GetCurBitMap(std::span<const segment::ResampledInk::Pair> ink,
                                      double scale, const RectHcr& box);
};

}  // namespace HWR
