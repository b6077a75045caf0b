// The small marks of Devanagari, which an HMM model misses or gives to the wrong character.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// Reads anusvara and nukta dots from the size and place of their strokes.
void ProcessDevanagariMarks(Sentence& sentence, const PassContext& context);

// A lone upright stroke behind a Devanagari word ends the sentence.
void RestoreDanda(Sentence& sentence, const PassContext& context);

}  // namespace HWR::eurpost
