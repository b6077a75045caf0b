// Decides which word boundaries of an HMM result are real spaces. The decoder's own follow the
// language model more than the ink.
#pragma once

#include "eur/post/pass_context.h"

namespace HWR::eurpost {

// Replaces the posterior of a sentence whose two characters can hardly be one word.
inline constexpr float kStackedPairMark = 1.0f;

void EstimateSpaceAndSplitWords(Sentence& sentence, const PassContext& context);

struct GapMeans {
  int inWords = 0;
  int betweenWords = 0;
};

// Joins words that nearly touch, not counting a small mark that stands off at the facing side.
void MergeWordsByStrokeGap(Sentence& sentence, GapMeans means, int coreSize);

// Splits a Turkish word that is two lexicon words with a wide gap between them.
void SplitWordByLexicon(Sentence& sentence, const Lexicon& lexicon, int wordGap, int language);

}  // namespace HWR::eurpost
