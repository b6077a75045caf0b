// Looks for a class of wide gaps among all gaps between characters.
#pragma once

#include <optional>

#include "eur/post/sentence.h"

namespace HWR::eurpost {

inline constexpr int kNoSpaceClass = 1024;

// The width from which a gap is a space, or kNoSpaceClass. No answer when there are no gaps, or
// when they spread too widely to say.
std::optional<int> EstimateSpace_KMeans(const Sentence& sentence, int lastWord, bool fewCharacters);

}  // namespace HWR::eurpost
