// The distance between two pieces of ink as the eye sees it: between outlines, not between boxes.
#include <algorithm>
#include <optional>

#include "cjk/segment/cuts/ink_measures.h"

namespace HWR {
namespace {

using segment::Groups;
using segment::InkOfGroups;

constexpr int kBands = 8;
constexpr int kMaxJoined = 2;

// The group beside the boundary, with those of its neighbours that fit into one core height.
struct Side {
  RectHcr box;
  InkView ink;
  int nearWidth;  // of that one group

  // The box of the points from `top` down to, and without, `bottom`.
  RectHcr InBand(int top, int bottom) const {
    RectHcr found;
    for (const Point pair : ink) {
      if (!IsMark(pair) && pair.y >= top && pair.y < bottom) found.Include(pair);
    }
    return found;
  }
};

Side LeftSide(const stSegGlobalInfoHcr& line, Groups groups, int last, int coreHeight) {
  RectHcr box = groups[last].box;
  int first = last;
  while (first > std::max(last - kMaxJoined, 0) &&
         box.MaxX - groups[first - 1].box.MinX < coreHeight) {
    box.Include(groups[--first].box);
  }
  return {box, InkOfGroups(line, groups, first, last), groups[last].box.Width()};
}

Side RightSide(const stSegGlobalInfoHcr& line, Groups groups, int first, int coreHeight) {
  RectHcr box = groups[first].box;
  int last = first;
  while (last < first + kMaxJoined && last + 1 < std::ssize(groups) &&
         groups[last + 1].box.MaxX - box.MinX < coreHeight) {
    box.Include(groups[++last].box);
  }
  return {box, InkOfGroups(line, groups, first, last), groups[first].box.Width()};
}

struct Boundary {
  Boundary(const stSegGlobalInfoHcr& line, Groups groups, int group, int coreHeight)
      : left(LeftSide(line, groups, group, coreHeight)),
        right(RightSide(line, groups, group + 1, coreHeight)),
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
