// Splits strokes into nearly straight runs of points, and describes each run.
#pragma once

#include <vector>

#include "core/ink.h"

namespace HWR::HMMFeature {

struct SubStroke {
  float points = 1;
  float length = 0;     // of the chord; squared when there are only two points
  float deviation = 0;  // of the inner points from the chord
  float angle = 0;      // as TMMath::GetAtan2 gives it
};

// Every point of the line is in exactly one sub-stroke, and they come in order.
std::vector<SubStroke> SplitIntoSubStrokes(InkView points);

// How each measure changes from one sub-stroke to the next, across pen lifts too.
std::vector<SubStroke> ChangesOf(const std::vector<SubStroke>& subStrokes);

}  // namespace HWR::HMMFeature
