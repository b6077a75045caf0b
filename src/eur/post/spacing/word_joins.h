// Joins the words that a hyphen or an apostrophe ties together.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

void MergeWordsAtHyphenAndApostrophe(Sentence& sentence, const PassContext& context);

}  // namespace HWR::eurpost
