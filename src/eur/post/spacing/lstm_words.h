// Splits the words of a recurrent-model result at wide gaps, then merges them at narrow ones.
#pragma once

#include "eur/post/pass_context.h"
#include "eur/post/spacing/lstm_gaps.h"

namespace HWR::eurpost {

struct SpacingInput {
  const InkProjection& ink;
  const Lexicon& lexicon;
  int gapThreshold = 0;  // the estimate for the words in hand
  bool isBest = false;   // the sentence is the decoder's first
};

// The two yardsticks of a gap. Past the usual range they fall back to the middle of it.
constexpr int ClampedCharWidth(int width) { return width > 45 ? 30 : std::max(width, 15); }
constexpr int HalfThreshold(int threshold) {
  return threshold > 45 ? 15 : std::max(threshold / 2, 7);
}

// Returns the new index of the range's last word.
int PostProc_DealWithSpace_LSTM(Sentence& sentence, WordRange words, int language,
                                const SpacingInput& input);

// English has rules of its own, which also weigh the gaps of the whole ink.
void SpaceEnglishWords(Sentence& sentence, int language, const SpacingInput& input);

// A Vietnamese letter in lower case and without its marks.
char16_t FoldLatinBaseLetter(char16_t code);

}  // namespace HWR::eurpost
