// Pairs the parentheses of a formula; one without a partner is often a hastily written 1.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "hca/text.h"

namespace HCA::HCAUtils {

// Whether there are parentheses, and all of them face the same way.
bool isAllParenthesesOfTheSameType(Text text);
bool isAllParenthesesOfTheSameType(std::wstring_view text);

// The indices of every unmatched ")" in text order, then of every unmatched "(" in reverse order.
std::vector<std::size_t> findNotPairedParentheses(Text text);
std::vector<std::size_t> findNotPairedParentheses(std::wstring_view text);

// Drops the leading opening brackets that nothing closes, if the rest of the span then balances.
void removeExternalParentheses(Text text, Span& span);

}  // namespace HCA::HCAUtils
