// The upper and lower turning points of a line, from which its direction and zones are estimated.
#pragma once

#include <optional>
#include <vector>

#include "eur/common/line_ink.h"
#include "eur/frontend/trajectory/key_points.h"

namespace HWR::frontend {

// An upper turning point and the lower one that follows it.
struct ExtremePair {
  Point upper;
  Point lower;
};

struct Extremes {
  std::vector<ExtremePair> pairs;
  ReSample::KeyPoints keys;  // the strokes' ends and the turning points between them
};

}  // namespace HWR::frontend

namespace HWR::PreprocHMM {

// Nothing for a line with 400 upper turning points or more.
std::optional<frontend::Extremes> ExtremeKeyPntDetection(const eur::LineInk& line);

// Moves the upper line and the base line to the mean heights of the steep, long turning-point
// pairs and returns their number. Nothing, with the line unchanged, when there are too many.
std::optional<int> DirectionNormByExtremePnt(eur::LineInk& line);

}  // namespace HWR::PreprocHMM
