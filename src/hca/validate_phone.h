// Tells a phone number from a year, a time of day, an ordinal or just a short number.
#pragma once

#include "hca/text.h"

namespace HCA::HCAUtils {

// Cuts an ordinal such as the "21" of "555 1234 21st" off the span.
bool isPhoneNumberValid(Text text, Span& span);

}  // namespace HCA::HCAUtils
