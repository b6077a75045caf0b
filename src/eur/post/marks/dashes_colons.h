// Dashes and colons that are really dots, apostrophes or underscores.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// The two dash rules trust the core zone only in a sentence of more characters than this.
inline constexpr int kFewChars = 10;

// Decides a dash of one stroke by its size and place.
void ResolveDashChar(HwrCharHyp& character, const PassContext& context);
// The same with wider limits, and a lone dash of several strokes is cut into dots. `pos` stays on
// its character.
void ResolveDashStrokes(Sentence& sentence, CharPos& pos, const PassContext& context);

// A lone colon that lacks its second dot, or borrowed it from the letter before.
void ResolveColonChar(Sentence& sentence, const PassContext& context);
// A lone colon whose dots lie side by side.
void ResolveColonStrokes(Sentence& sentence, const PassContext& context);

}  // namespace HWR::eurpost
