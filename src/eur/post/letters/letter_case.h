// Decides the case of letters whose capital differs from the small letter only in size.
#pragma once

#include <span>

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// By the height and place of a letter against the others of its sentence.
void CorrectLetterCase(Sentence& sentence, const PassContext& context);

// By the case of the other letters of each word in a finished text. Initials stay.
void NormalizeWordCase(std::span<char16_t> text, int language);

}  // namespace HWR::eurpost
