// The case rules that look only at the first letter of a word.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// The first word and each one after a closing mark, by the tops of its next two letters.
void JudgeSentenceInitials(Sentence& sentence, int language);
// W and the Cyrillic С, К and М, by the core height.
void JudgeWideInitials(Sentence& sentence, int coreHeight);
// A round letter that towers over two even small ones.
void RaiseRoundInitials(Sentence& sentence);
// Letters with a mark above or below, by the height of their body alone.
void JudgeTurkishInitials(Sentence& sentence);

}  // namespace HWR::eurpost
