// What a request answers when the decoder gave no text.
#pragma once

#include "eur/common/request.h"

namespace HWR::eur {

// The symbols that were found, or else the dots that were set aside; nothing when there are
// neither.
void AnswerWithDotsOrSymbols(const stGlobalInfoEurHcr& info);

// The last resort for an empty list: the small marks of the language, where the code range has
// them.
void AnswerWithDefaults(stGlobalParamHcr& param);

}  // namespace HWR::eur
