// The passes that the Chinese, Japanese and Korean final rules share. Each settles a few
// look-alikes of the best candidate by their ink and their neighbours.
#pragma once

#include "post/result_editor.h"

namespace HWR::FinalPostProcessorCJKCommon {

using post::ResultEditor;

void ProcessForCommaAndQuotationMark_CJ(ResultEditor& best);
void ProcessForCommaAndQuotationMark_KOR(ResultEditor& best);
void ProcessForCommaAndBracketOrSlash(ResultEditor& best);
void ProcessForCommaAndFullStopMark(ResultEditor& best);
void ProcessForSwungDash(ResultEditor& best);
void ProcessForDash(ResultEditor& best);
void ProcessForUnderScore(ResultEditor& best);
void ProcessForCalculator(ResultEditor& best);
void ProcessForJpnLowerCase(ResultEditor& best);

// Small, high digits beside Hangul are quotation marks.
void ProcessForQuotationMark(ResultEditor& best);
// A slash in a phone number is a one.
void ProcessForPhoneNumber(ResultEditor& best);

// Runs the chain of digit rules on each character.
void ProcessForDigit(ResultEditor& best, int language);

}  // namespace HWR::FinalPostProcessorCJKCommon
