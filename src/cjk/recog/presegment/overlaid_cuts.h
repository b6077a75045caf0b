// The cut decisions for Chinese characters written over each other. Within a character the pen
// moves right and down; a jump back to the upper left starts the next one.
#pragma once

#include "cjk/recog/presegment/cuts.h"
#include "core/stroke_info.h"

namespace HWR::cjk::presegment {

// No run of joined strokes gets longer than a slot can hold.
void DecideOverlaidCuts(StrokeRecords strokes, const SegParam& seg, int language, Cuts& cuts);

}  // namespace HWR::cjk::presegment
