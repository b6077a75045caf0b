// Writes the dots and marks that were added after a right-to-left word into its body.
#pragma once

#include "eur/common/line_ink.h"

namespace HWR::frontend {

// Each delayed stroke of a measured line goes behind the nearest point of an earlier body stroke,
// which keeps its own source and its old box.
void SpliceDelayedStrokes(eur::LineInk& line);

}  // namespace HWR::frontend
