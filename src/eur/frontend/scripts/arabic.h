// The HMM preprocessing of Arabic, Persian, Urdu and Hebrew.
#pragma once

#include "eur/frontend/scripts/preproc.h"

namespace HWR::frontend {

// Gives every stroke at least 4 points.
void AddShortStrokeTails(eur::LineInk& line);

}  // namespace HWR::frontend

namespace HWR::PreprocHMMARA {

// The ink ends up with its delayed strokes spliced in; hmmPoints shows them as they were written.
[[nodiscard]] int Process(const frontend::PreprocSettings& settings, frontend::PreparedLine& line,
                          const StopSignal& stop);

}  // namespace HWR::PreprocHMMARA
