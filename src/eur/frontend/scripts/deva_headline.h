// Devanagari words hang from a headline. These steps find its strokes and measure the line by them.
#pragma once

#include "eur/common/line_ink.h"

namespace HWR::frontend {

inline bool IsHeadline(const eur::LineStroke& stroke) { return stroke.Has(kStrokeHeadline); }

// Flags the headline strokes of a measured line whose core zone is its whole height. A headline
// that runs on into a letter is cut off as a stroke of its own.
void FindHeadlines(eur::LineInk& line);

// Levels the points, and nothing else, when the headline spans the line and slopes clearly. False
// when they would leave the coordinates.
[[nodiscard]] bool StraightenAlongHeadline(eur::LineInk& line);

}  // namespace HWR::frontend
