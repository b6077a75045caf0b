// The preprocessing for recurrent models, whatever the script. It keeps every stroke, in the order
// of writing, and gives none a type.
#pragma once

#include "eur/frontend/scripts/preproc.h"

namespace HWR::frontend {

[[nodiscard]] int hcrPreprocHmm_lstm(PreparedLine& line, const StopSignal& stop);

}  // namespace HWR::frontend
