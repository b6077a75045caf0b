// Finds the words that together make an e-mail or web address.
#pragma once

#include <vector>

#include "eur/post/sentence.h"

namespace HWR::eurpost {

// By word: whether an address goes on from it into the next word.
std::vector<bool> MergeWordForEmailURL(const Sentence& sentence, int coreSize);

}  // namespace HWR::eurpost
