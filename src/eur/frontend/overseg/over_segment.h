// Finds the points inside a line's strokes where one letter may end and the next begin, and moves
// dots, bars and accents that were written late next to the letters they belong to.
#pragma once

#include <cstdint>
#include <vector>

#include "eur/common/line_ink.h"

namespace HWR::OverSegForHMM {

inline constexpr int kErrTooManyPieces = 63;

// Leaves `line` as it is unless a stroke is a kStrokeDelayedMark. `segList` numbers the points of
// the resulting line without its marks, in ascending order: negated for a possible cut inside a
// stroke, plain for the end of a stroke.
//  - Without delayed marks a cut is the number of its point, and the first point of every stroke
//    but the first is listed too.
//  - With them a cut is the number of the point before it.
// Returns kOk, or kErrTooManyPieces with `line` unchanged.
[[nodiscard]] int Segment(eur::LineInk& line, std::vector<int32_t>& segList);

}  // namespace HWR::OverSegForHMM
