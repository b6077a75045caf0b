// Sorts the strokes of a normalised, measured line into classes by setting their type bits.
// Call StroXRanking first: the other step reads its bit.
#pragma once

#include "eur/common/line_ink.h"

namespace HWR::PreprocHMM {

// Sets the type of each stroke that follows one reaching further right to kStrokeWrittenBack.
void StroXRanking(eur::LineInk& line);

// Adds each stroke's class by size and by position against the core zone.
void StroTypeAnnotating(eur::LineInk& line);

}  // namespace HWR::PreprocHMM
