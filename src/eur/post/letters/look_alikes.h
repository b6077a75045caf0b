// Letters that the decoder reads as digits, marks or other letters.
#pragma once

#include "eur/post/char_ink.h"
#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// An 'l' that opens the sentence and has a foot becomes 'L'.
void RestoreCapitalL(Sentence& sentence);
// '.', 'I', '0', '1' and '2', by their neighbours.
void RepairLookAlikes(Sentence& sentence, int word, int language);
// Whether the only stroke of a '1' has the hook and the bar of a '7'.
bool HasBarOfSeven(const HwrCharHyp& character, const RunStroke& stroke);
// A bow and then a stem that are the whole ink become 'P'.
void RestoreLoneP(Sentence& sentence, const stGlobalInfoEurHcr& info);

}  // namespace HWR::eurpost
