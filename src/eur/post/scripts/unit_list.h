// The candidate list while a script is converted: every code unit carries its character record, so
// the records follow when units are dropped, joined, repeated or moved.
#pragma once

#include <string_view>
#include <vector>

#include "core/request_state.h"

namespace HWR::eurpost {

struct Unit {
  char16_t code = 0;
  stCharResultHwr record{};  // blank outside the best candidate
};

// All candidates, each followed by kCandidateEnd.
using UnitList = std::vector<Unit>;

UnitList ReadUnits(const stGlobalParamHcr& param);

// Replaces the list that ReadUnits read, and its records if it had any. A later candidate that no
// longer fits is left out with its score. False, and nothing changed, when the best one or its
// records do not fit.
[[nodiscard]] bool WriteUnits(const UnitList& units, stGlobalParamHcr& param);

// 0 behind the end of the list.
inline char16_t CodeAt(const UnitList& units, size_t index) {
  return index < units.size() ? units[index].code : kListEnd;
}

// Appends `codes`, each with the ink of `source`.
inline void Emit(UnitList& out, std::u16string_view codes, const Unit& source) {
  for (const char16_t code : codes) out.push_back({code, source.record});
}

// One unit with the ink of two, as far as a record has room for it.
Unit Joined(char16_t code, const Unit& first, const Unit& second);

}  // namespace HWR::eurpost
