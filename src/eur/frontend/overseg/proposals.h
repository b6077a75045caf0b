// Proposes segmentation points generously, from the shape of each stroke and from its crossings.
#pragma once

#include "eur/frontend/overseg/seg_points.h"

namespace HWR::OverSegForHMM {

// Each adds what it finds on one stroke.
void ProposeAtTurns(const LineInk& line, int stroke, SegPoints& proposals);
void ProposeAtLoops(const LineInk& line, int stroke, SegPoints& proposals);
// For all strokes.
void ProposeAtCrossings(const LineInk& line, SegPoints& proposals);

// When the list fills up, the kinds found first are kept.
inline SegPoints ProposeSegPoints(const LineInk& line) {
  SegPoints proposals;
  for (int i = 0; i < line.StrokeCount(); ++i) ProposeAtTurns(line, i, proposals);
  for (int i = 0; i < line.StrokeCount(); ++i) ProposeAtLoops(line, i, proposals);
  ProposeAtCrossings(line, proposals);
  return proposals;
}

}  // namespace HWR::OverSegForHMM
