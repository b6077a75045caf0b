// Decides small marks again by their place against the core zone, their shape and their neighbours.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

void ReviseSymbolChars(Sentence& sentence, const PassContext& context);

}  // namespace HWR::eurpost
