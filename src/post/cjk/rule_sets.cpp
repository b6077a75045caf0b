/*
 * Runs the geometry passes of each language in a fixed order over one editor, so a pass reads the
 * codes that the passes before it have set. Nothing is returned: the results stay in the editor.
 * Chinese and Japanese share most passes, while Korean has variants of its own for digits, commas
 * and phone numbers.
 */
#include "post/cjk/rule_sets.h"

#include "post/cjk/common_rules.h"
#include "post/cjk/korean_rules.h"

namespace HWR {

using namespace FinalPostProcessorCJKCommon;
using namespace post;

// The order matters: a "-" that became "~" may become "-" again, and then "_".

void FinalPostProcessorCHN::ProcessFinalPostProcCJKBasedOnGeometry(ResultEditor& best,
                                                                   int language) const {
  ProcessForDigit(best, language);
  ProcessForQuotationMark(best);
  ProcessForCommaAndQuotationMark_CJ(best);
  ProcessForCommaAndBracketOrSlash(best);
  ProcessForSwungDash(best);
  ProcessForDash(best);
  ProcessForUnderScore(best);
  // Has to follow the underscore pass: a low "-" in "3-4" has just become "_", and between two
  // digits it is turned back here.
  ProcessForCalculator(best);
  ProcessForPhoneNumber(best);
}

void FinalPostProcessorJPN::ProcessFinalPostProcCJKBasedOnGeometry(ResultEditor& best,
                                                                   int language) const {
  ProcessForDigit(best, language);
  ProcessForQuotationMark(best);
  ProcessForCommaAndQuotationMark_CJ(best);
  ProcessForCommaAndBracketOrSlash(best);
  // Sees the commas that the two passes above have left or made; one that became a slash is no
  // longer in question.
  ProcessForCommaAndFullStopMark(best);
  ProcessForSwungDash(best);
  ProcessForDash(best);
  ProcessForUnderScore(best);
  ProcessForCalculator(best);
  ProcessForPhoneNumber(best);
  ProcessForJpnLowerCase(best);
}

namespace {

void ProcessForCommonSymbol_Kor(ResultEditor& best) {
  ProcessForQuotationMark(best);
  ProcessForCommaAndQuotationMark_KOR(best);
  ProcessForCommaAndBracketOrSlash(best);
  ProcessForCommaAndFullStopMark(best);
  ProcessForSwungDash(best);
  ProcessForDash(best);
  ProcessForUnderScore(best);
}

}  // namespace

void FinalPostProcessorKOR::ProcessFinalPostProcCJKBasedOnGeometry(ResultEditor& best,
                                                                   int language) const {
  ProcessForSimiliarChar(best);
  ProcessForDigit_Kor(best, language);
  ProcessForCommonSymbol_Kor(best);
  ProcessForHangul(best);
  ProcessForHello(best);
  ProcessForCToBracket(best);
  ProcessForCalculator(best);
  ProcessForPhoneNumberFor_Kor(best);
  ProcessForPhoneNumber(best);
  ProcessForWordSpacing(best);
  ProcessForStopMark(best);
}

}  // namespace HWR
