// The table of rules that every candidate of a Japanese character goes through, and its runner.
#pragma once

#include <span>

#include "cjk/struct/japanese/jpn_char.h"

namespace HWR::structural {

std::span<const JpnRule> GetJpnRuleTable();

// Leaves the kept codes, sorted by distance, and behind them the deferred ones. A dropped candidate
// does not shorten the list: the last entries then keep what they held.
void RunJpnRuleTable(JpnChar& c);

}  // namespace HWR::structural
