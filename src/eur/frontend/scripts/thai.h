// The HMM preprocessing of Thai: the Latin normalisation, with a stroke order of its own.
#pragma once

#include "eur/frontend/scripts/preproc.h"

namespace HWR::frontend {

// Brings forward later strokes that lie further left, and the lower of two stacked upper marks.
void OrderThaiLeftFirst(eur::LineInk& line);

// Puts each mark below the base line behind the consonant that it hangs from.
void OrderThaiLowerMarks(eur::LineInk& line);

}  // namespace HWR::frontend

namespace HWR::PreprocHMMTHAI {

[[nodiscard]] int Process(const frontend::PreprocSettings& settings, frontend::PreparedLine& line,
                          const StopSignal& stop);

}  // namespace HWR::PreprocHMMTHAI
