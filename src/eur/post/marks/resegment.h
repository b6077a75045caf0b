// Moves the borders between punctuation marks and their neighbours.
#pragma once

#include "eur/post/marks/mark_ink.h"
#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// Cuts marks off the ends of words, returns ink that finishes a letter to that letter, and splits
// dashes that are rows of dots.
void PostProc_ReSegPunc(Sentence& sentence, const PassContext& context);

// Makes a colon or an ellipsis of dots that belong together.
void JoinDotPunctuation(Sentence& sentence, const PassContext& context);

// The first stage of PostProc_ReSegPunc.
void CutEdgeMarks(Sentence& sentence, const PassContext& context);

// Whether the character starts at least `pairs` behind the start of the sentence's ink.
inline bool HasInkBefore(const Sentence& sentence, const HwrCharHyp& character, int pairs = 1) {
  const HwrCharHyp& first = sentence.First(0);
  return HasInk(first) && HasInk(character) && Run(character).data() - Run(first).data() >= pairs;
}

}  // namespace HWR::eurpost
