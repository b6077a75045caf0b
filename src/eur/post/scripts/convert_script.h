// The last step of a European request: from the model's own codes to Unicode.
#pragma once

#include "core/request_state.h"

namespace HWR::eurpost {

// Converts the Hindi, Marathi or Thai candidates of a finished request, and keeps one record for
// each unit of the best. When an HMM model's best candidate outgrows the buffers, the list is
// emptied and an error is recorded. Arabic script is converted earlier, by the post-processing.
void ConvertScript(stGlobalParamHcr& param, bool isLstm);

}  // namespace HWR::eurpost
