// Tells a URL or an e-mail address from two sentences that a period happens to join.
#pragma once

#include "hca/text.h"

namespace HCA::HCAUtils {

// Drops trailing labels that are no domain ending from the span. It stays shortened even when the
// rest is then refused, and the search goes on from there.
bool isUrlOrEmailValid(Text text, Span& span, HCAField field);

}  // namespace HCA::HCAUtils
