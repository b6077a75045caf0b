// The HMM preprocessing of every language that has none of its own.
#pragma once

#include "eur/frontend/scripts/preproc.h"

namespace HWR::frontend {

[[nodiscard]] int hcrPreprocHmm_latin(const PreprocSettings& settings, PreparedLine& line,
                                      const StopSignal& stop);

// Halves the longest step of each short stroke until it has 6 points.
void CompleteShortStrokes(eur::LineInk& line);

// Brings forward the letters that were added later to the left of what was already written.
void OrderLettersLeftToRight(eur::LineInk& line);

}  // namespace HWR::frontend
