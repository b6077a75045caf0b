// The decisions between consecutive strokes, and the measures that they are made by.
#pragma once

#include <cstdint>
#include <vector>

#include "core/box_relations.h"
#include "core/seg_param.h"

namespace HWR::cjk::presegment {

// What nobody decided is a cut as well.
enum class Cut : uint8_t { kNo, kYes, kUndecided };

// Entry i is the boundary after stroke i. The last one is always a cut.
using Cuts = std::vector<Cut>;

// For each run of uncut strokes, the index behind its last.
inline std::vector<int> RunEnds(const Cuts& cuts) {
  std::vector<int> ends;
  for (int i = 0; i < std::ssize(cuts); ++i) {
    if (cuts[i] != Cut::kNo) ends.push_back(i + 1);
  }
  return ends;
}

// The statistics that the rules compare with, read once.
struct LineSizes {
  explicit LineSizes(const SegParam& seg)
      : aveDist(seg.GetAveDist()),
        aveHeight(seg.GetAveHeight()),
        aveWidth(seg.GetAveWidth()),
        maxHeight(seg.GetMaxHeight()),
        maxWidth(seg.GetMaxWidth()),
        maxCharWidth(seg.GetMaxCharWidth()),
        distGravX(seg.GetDistGravX()) {}

  int aveDist;
  int aveHeight;
  int aveWidth;
  int maxHeight;
  int maxWidth;
  int maxCharWidth;
  int distGravX;
};

constexpr bool Between(int value, int low, int high) { return low < value && value < high; }

// Like InsideX, but the left edges may coincide.
constexpr bool Spans(const RectHcr& outer, const RectHcr& inner) {
  return outer.MinX <= inner.MinX && Between(inner.MaxX, outer.MinX, outer.MaxX);
}

}  // namespace HWR::cjk::presegment
