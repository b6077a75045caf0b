// Tells a formula from the tail of a number, a date or a word.
#pragma once

#include "hca/text.h"

namespace HCA::HCAUtils {

// A valid formula may grow to the left; its end stays.
bool IsFormulaValid(Text text, Span& span);

// Removes the formulas that begin in the middle of a number.
void validateNonDigitPredicat(Text text, SpanList& spans);

bool isWholeInputLineOccupiedByFormula(Text text, Span span);

}  // namespace HCA::HCAUtils
