// What the cuts of one line have in common: its size, and the gaps between its groups.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "cjk/segment/cuts/cut_profile.h"
#include "cjk/segment/cuts/ink_measures.h"

namespace HWR::segment {

// Draws in the side of each large box that lies far from the group's mean point, so that a long
// tail does not close a gap.
void CalculateRectByCenterOfGravity(std::span<stTemplatePreSegHcr> groups);

// For a line of two groups or more, whose core height is set. It views the line and the groups.
class LineLayout {
 public:
  LineLayout(const stSegGlobalInfoHcr& line, Groups lineGroups, const CutProfile& profile);

  int GroupNum() const { return static_cast<int>(groups.size()); }
  // Between all ink up to this group and all ink behind it; negative when they overlap.
  int GapAfter(int group) const { return leftEdgeFrom[group + 1] - rightEdgeUpTo[group]; }
  // The index in `points` at which a group starts.
  int StartOf(int group) const { return strokes[groups[group].firstStroke].start; }
  int LastPoint() const { return static_cast<int>(points.size()) - 2; }

  InkView points;
  StrokeRecords strokes;
  Groups groups;
  int coreHeight;
  int centerX;
  int centerY;
  double bitmapScale;
  ResampledInk resampled;

  // By group.
  std::vector<int32_t> leftEdgeFrom;   // of it and all later ones
  std::vector<int32_t> rightEdgeUpTo;  // of it and all earlier ones
  std::vector<int32_t> shapeGap;       // behind it; 0 when no selected feature reads this

  // Softened extremes: an outlier counts half.
  int maxGap = 0;
  int minGap = 0;
  int minShape = 0;
  int16_t lineMaxOverlap = 0;  // of two neighbours, in overlaid writing

 private:
  void MeasureOverlaps(const stSegGlobalInfoHcr& line);
  void MeasureShapeGaps(const stSegGlobalInfoHcr& line);
  void CalculateInterGroupValues();
};

}  // namespace HWR::segment
