// The passes over a sentence of an HMM model, in the order that its language and text type ask for.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// Leaves the sentence's baseline in the context. The sentence must have a word.
void CorrectHmmSentence(Sentence& sentence, PassContext& context);

}  // namespace HWR::eurpost
