// Lines in the state in which the normalisation steps meet them.
#pragma once

#include <vector>

#include "eur/common/line_ink.h"
#include "support/ink_builder.h"

namespace orla::test {

// With its box filled in and the given core zone.
inline HWR::eur::LineInk ZonedLine(const std::vector<Trace>& traces, int upperLine = 0,
                                   int baseLine = 0) {
  auto line = HWR::eur::LineInk::FromPairs(MakeInk(traces));
  const HWR::RectHcr box = line.Bounds();
  line.baseline = {box.MaxY, box.MinY, box.MaxX, box.MinX, upperLine, baseLine};
  return line;
}

// The written strokes' numbers, in the line's present order.
inline std::vector<int> SourcesOf(const HWR::eur::LineInk& line) {
  std::vector<int> sources;
  for (const auto& stroke : line.strokes) sources.push_back(stroke.srcStrokeIdx);
  return sources;
}

// Upright bars of the given heights, 40 apart, whose feet sink by `sink` from each to the next.
inline std::vector<Trace> Bars(const std::vector<int>& heights, int sink = 0) {
  std::vector<Trace> bars;
  for (const int height : heights) {
    const int i = static_cast<int>(bars.size());
    bars.push_back(Line(40 * i, 300 + sink * i - height, 40 * i, 300 + sink * i));
  }
  return bars;
}

}  // namespace orla::test
