// The passes of the Korean final rules that no other language has.
#pragma once

#include "post/result_editor.h"

namespace HWR::post {

// Hanja against signs and digits, by whether other Hanja stand beside them; bars by their slope.
void ProcessForSimiliarChar(ResultEditor& best);
void ProcessForDigit_Kor(ResultEditor& best, int language);
// Frequent words that are frequently misread.
void ProcessForHangul(ResultEditor& best);
void ProcessForHello(ResultEditor& best);
void ProcessForCToBracket(ResultEditor& best);
// Syllables inside a phone number are digits written close together.
void ProcessForPhoneNumberFor_Kor(ResultEditor& best);
// Removes narrow blanks from arithmetic and from polite endings.
void ProcessForWordSpacing(ResultEditor& best);
// No blank before a stop mark, and one after it.
void ProcessForStopMark(ResultEditor& best);

}  // namespace HWR::post
