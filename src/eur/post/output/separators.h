// Decides what is written between two words.
#pragma once

#include <vector>

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

inline constexpr char16_t kNoSeparator = 0;

// For each word what follows it: a space, a line break or kNoSeparator.
std::vector<char16_t> ChooseSeparators(const Sentence& sentence, const PassContext& context);

// For Latin words inside a CJK text: only spaces, and none before a lone mark.
std::vector<char16_t> ChoosePlainSeparators(const Sentence& sentence, int textType);

}  // namespace HWR::eurpost
