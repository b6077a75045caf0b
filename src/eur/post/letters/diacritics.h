// Restores accents and dots that the decoder missed, and repairs letters that look like digits.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

void RestoreDiacritics(Sentence& sentence, const PassContext& context);

}  // namespace HWR::eurpost
