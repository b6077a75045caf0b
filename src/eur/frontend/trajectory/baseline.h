// Finds the core zone of a levelled line: the band of rows that the pen crosses most often.
//
// Both estimates set the upper line and the base line. They are false, and change nothing, for a
// line without ink or with too many turning points.
#pragma once

#include "eur/common/line_ink.h"

namespace HWR::PreprocHMM {

bool GetBaseLine(eur::LineInk& line);

}  // namespace HWR::PreprocHMM

namespace HWR::PreprocHMMARA {

// Trusts a thinner histogram than the estimate above. Recurrent models use it for every script.
bool GetBaseLine(eur::LineInk& line);

}  // namespace HWR::PreprocHMMARA
