// A recurrent model ties a character to one point and is vague about its edges. These two move the
// edges to the empty columns of the ink, and then measure the gaps between the characters.
#pragma once

#include "eur/post/sentence.h"
#include "eur/post/spacing/ink_projection.h"

namespace HWR::eurpost {

// Both bounds are included.
struct WordRange {
  int first = 0;
  int last = 0;
};

// The usual width of a gap in text that runs left to right, or right to left; 0 without a gap.
int EstimateLstmGapForward(Sentence& sentence, WordRange words, InkView points,
                           const InkProjection& ink);
int EstimateLstmGapBackward(Sentence& sentence, WordRange words, InkView points,
                            const InkProjection& ink);

}  // namespace HWR::eurpost
