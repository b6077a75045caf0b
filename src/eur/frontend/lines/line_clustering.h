// Decides which strokes share a text line: a quick check for small inks, a chain in writing order,
// and a refinement along the direction of the text.
#pragma once

#include <vector>

#include "eur/frontend/lines/line_geometry.h"

namespace HWR::frontend {

// Every `lineUnit` here is 4.5 mean stroke sizes.

bool IsSingleLine(StrokeTable strokes, double lineUnit, int language);

// Cuts the writing order where the pen visibly starts a new line.
std::vector<LineCluster> ChainStrokesIntoLines(StrokeTable strokes, double lineUnit,
                                               bool rightToLeft, int language);

// Regroups, joins and splits the chained lines. Neither they nor their strokes come out in order.
std::vector<LineCluster> RefineLines(std::vector<LineCluster> lines, double lineUnit, int language);

// The longest stretch of consecutive indices, the earliest among equals. `strokes` ascend.
LineCluster LongestConsecutiveRun(std::span<const SplitStroke* const> strokes);

// The union of the strokes' extents along the line, as ascending disjoint intervals.
std::vector<Extent> ProjectedCoverage(const LineCluster& cluster, const LineEquation& line);

// Whether two parts of a line look like two written lines, one above the other. `spread` is the
// page's typical distance of ink from its line.
bool IsSoundSplit(double spread, const LineCluster& line, const LineCluster& first,
                  const LineCluster& second, const LineEquation& direction);

}  // namespace HWR::frontend
