// The ways in which one writing of a character differs from the next.
#pragma once

#include "ink/figure.h"
#include "ink/seeded_random.h"

namespace orla::tools {

// Standard deviations, but for the chance. All zero leaves a glyph as it is.
struct Distortion {
  double rotation = 0;  // degrees
  double shear = 0;
  double aspect = 0;       // share of width over height
  double warp = 0;         // ems
  double strokeShift = 0;  // ems
  double strokeTurn = 0;   // degrees
  double strokeSize = 0;   // share of the stroke's size
  double joinChance = 0;   // that the pen stays down between two strokes
};

// The glyph is in ems, and stays about where it is.
Figure Distorted(Figure glyph, const Distortion& amount, SeededRandom& random);

}  // namespace orla::tools
