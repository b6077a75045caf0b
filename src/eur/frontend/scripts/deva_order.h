// The order in which the decoder sees the strokes of a Devanagari line. The line is measured and
// annotated, and has lost its headline; `top` is the headline's height, or else the upper line.
#pragma once

#include "eur/common/line_ink.h"

namespace HWR::frontend {

// A vowel sign that rises above the headline and arches over to its consonant.
bool IsTallHookStroke(const eur::LineStroke& stroke, int baseLine, int top);

// Brings forward later strokes that lie further left. Upper marks and tall hooks take no part.
void OrderStrokesDeva(eur::LineInk& line, int top);

// Flags as tiny delayed marks the small, low strokes that were written well behind the pen.
void FlagLowMarks(eur::LineInk& line, int top);

// Puts each tiny delayed mark in the lowest third behind the stroke that it overlaps most.
void PlaceLowMarks(eur::LineInk& line, int top);

}  // namespace HWR::frontend
