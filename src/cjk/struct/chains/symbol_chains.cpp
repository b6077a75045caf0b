/*
 * Runs the chains whose bits are set in the code range.
 */
#include "cjk/struct/chains/symbol_chains.h"

#include "cjk/struct/candidate_edits.h"

namespace HWR::structural {

void RunMarkAndDigitChains(const StructChar& character) {
  const uint16_t range = character.line.param.CodeRange;
  // SpecSymPost runs ComSymPost itself, so both bits together still run it once.
  if ((range & kRangeSymbols) != 0) {
    SpecSymPost(character);
  } else if ((range & kRangePunctuation) != 0) {
    ComSymPost(character);
  }
  if ((range & kRangeDigits) != 0) NumPost(character);
}

void RunLetterChain(const StructChar& character) {
  if ((character.line.param.CodeRange & kRangeLetters) == 0) return;
  CharComSymPost(character);
  // The view is built after CharComSymPost, which may split the character and move charIdx.
  StrokeNumBaseProc(CharView(character));
}

}  // namespace HWR::structural
