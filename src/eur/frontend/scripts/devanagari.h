// The HMM preprocessing of Hindi and Marathi. The headline is taken out of the ink; only the bitmap
// features still see it, at the front of `hmmPoints`. The line's box still includes it.
#pragma once

#include "eur/frontend/scripts/preproc.h"

namespace HWR::PreprocHMMHINDI {

// No setting plays a part: full stops stay in the ink.
[[nodiscard]] int Process(frontend::PreparedLine& line, const StopSignal& stop);

}  // namespace HWR::PreprocHMMHINDI
