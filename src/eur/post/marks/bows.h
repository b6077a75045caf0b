// Tests for a stroke that bulges like a closing bracket.
#pragma once

#include "core/ink.h"

namespace HWR::eurpost {

// The squared distance of `point` from the line through `a` and `b`; 0 when these coincide.
float PointLineDistance2(Point a, Point b, Point point);

// The chord of a stroke runs from its first point to its last. Index 0 means that none was found.
struct ChordPoint {
  int index = 0;
  float distance2 = 0;
};
ChordPoint FindFarthestChordPoint(Stroke stroke);
ChordPoint FindNearestChordMidPoint(Stroke stroke);

// Whether it is furthest from its chord at the chord's middle.
bool IsBowStroke(Stroke stroke);
// Whether the pen runs right to one turning point and comes back. The run includes its end mark.
bool IsTurnBackStroke(InkView run);

}  // namespace HWR::eurpost
