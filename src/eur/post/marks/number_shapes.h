// Tells digits and the signs of numbers, phone numbers and sums apart by their strokes.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// Needs the anchors of a recurrent model.
void GetCharMainStrokeInfo(Sentence& sentence, const PassContext& context);

}  // namespace HWR::eurpost
