// The distance between two pieces of ink as the eye sees it: between outlines, not between boxes.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "cjk/segment/cuts/ink_measures.h"

namespace HWR {
namespace {

using segment::Groups;
using segment::InkOfGroups;

constexpr int kBands = 8;
constexpr int kMaxJoined = 2;

// The group beside the boundary, with those of its two neighbours that fit into one core height.
// Each neighbour is tried on its own, so the farther one may join while the nearer one stays out;
// the ink is then that of the joined groups only, in two pieces.
struct Side {
  RectHcr box;
  std::array<InkView, 2> ink;
  int nearWidth;  // of that one group

  // The box of the points from `top` down to, and without, `bottom`.
  RectHcr InBand(int top, int bottom) const {
    RectHcr found;
    for (const InkView piece : ink) {
      for (const Point pair : piece) {
        if (!IsMark(pair) && pair.y >= top && pair.y < bottom) found.Include(pair);
      }
    }
    return found;
  }
};

// `near` is the group beside the boundary, and `step` leads away from it: -1 on the left, 1 on the
// right. A neighbour joins when its outer edge lies less than a core height from the far edge of
// the box taken so far.
Side SideOf(const stSegGlobalInfoHcr& line, Groups groups, int near, int step, int coreHeight) {
  RectHcr box = groups[near].box;
  int far = near;  // of the joined groups that lie next to each other
  int apart = -1;  // a joined group behind one that stayed out
  for (int other = near + step;
       std::abs(other - near) <= kMaxJoined && InRange(other, 0, std::ssize(groups) - 1);
       other += step) {
    const RectHcr& neighbour = groups[other].box;
    const int span = step < 0 ? box.MaxX - neighbour.MinX : neighbour.MaxX - box.MinX;
    if (span >= coreHeight) continue;
    box.Include(neighbour);
    if (other == far + step) {
      far = other;
    } else {
      apart = other;
    }
  }
  const auto [first, last] = std::minmax(near, far);
  return {box,
          {InkOfGroups(line, groups, first, last),
           apart < 0 ? InkView{} : InkOfGroups(line, groups, apart, apart)},
          groups[near].box.Width()};
}

struct Boundary {
  Boundary(const stSegGlobalInfoHcr& line, Groups groups, int group, int coreHeight)
      : left(SideOf(line, groups, group, -1, coreHeight)),
        right(SideOf(line, groups, group + 1, 1, coreHeight)),
        both(Union(left.box, right.box)) {}

  // Flat or tiny ink has no outline to speak of.
  std::optional<int> DistanceByBoxes(int coreHeight) const {
    const int gap = right.box.MinX - left.box.MaxX;
    if (coreHeight < 16) return gap;
    if (std::max(left.box.Height(), right.box.Height()) >= coreHeight >> 2) return std::nullopt;
    if (both.Height() < coreHeight >> 1) return gap;
    return gap + (left.nearWidth >> 3) + (right.nearWidth >> 3);
  }

  Side left;
  Side right;
  RectHcr both;
};

}  // namespace

int SgmntStrokeInfo::GetShapeDis(const stSegGlobalInfoHcr& line, Groups groups, int group,
                                 int coreHeight) {
  const Boundary boundary(line, groups, group, coreHeight);
  if (const auto distance = boundary.DistanceByBoxes(coreHeight)) return *distance;

  const auto& [left, right, both] = boundary;
  const int leftLimit = left.box.MaxX - left.nearWidth / 2;
  const int rightLimit = right.box.MinX + right.nearWidth / 2;
  const int height = both.Height();
  const int origin = both.MinY - height / kBands;
  int sum = 0;
  int weights = 0;
  for (int band = 0; band < kBands; ++band) {
    const int top = origin + (band + 1) * height / kBands;
    const int bottom = origin + (band + 2) * height / kBands;
    const RectHcr leftInk = left.InBand(top, bottom);
    const RectHcr rightInk = right.InBand(top, bottom);
    const bool leftReaches = !leftInk.IsEmpty() && leftInk.MaxX >= leftLimit;
    const bool rightReaches = !rightInk.IsEmpty() && rightInk.MinX <= rightLimit;
    const int weight = leftReaches && rightReaches ? 2 : 1;
    sum += weight *
           ((rightReaches ? rightInk.MinX : rightLimit) - (leftReaches ? leftInk.MaxX : leftLimit));
    weights += weight;
  }
  return sum / weights;
}

int SgmntStrokeInfo::GetGroupShapeDis2(const stSegGlobalInfoHcr& line, Groups groups, int group,
                                       int coreHeight) {
  const Boundary boundary(line, groups, group, coreHeight);
  if (const auto distance = boundary.DistanceByBoxes(coreHeight)) return *distance;

  const auto& [left, right, both] = boundary;
  const int leftLimit = left.box.MaxX - left.nearWidth / 4;
  const int rightLimit = right.box.MinX + right.nearWidth / 4;
  const int bandHeight = both.Height() >> 3;
  int sum = 0;
  for (int band = 0; band < kBands; ++band) {
    const int top = both.MinY + band * bandHeight;
    // The edges of an empty box lie beyond either limit.
    sum += std::min(right.InBand(top, top + bandHeight).MinX, rightLimit) -
           std::max(left.InBand(top, top + bandHeight).MaxX, leftLimit);
  }
  return sum >> 3;
}

}  // namespace HWR
