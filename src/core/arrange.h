// Regrouping of a candidate list, shared by the classifier's rules and the structural rules.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "core/text.h"

namespace HWR {

enum class Toward { kFront, kBack };

// Moves the members of `set` to one end of the codes before the first 0; both groups keep their
// order. Returns the number of codes for kFront, and the number of non-members for kBack.
constexpr int MakeArrange(std::span<char16_t> codes, std::u16string_view set, Toward end) {
  auto boundary = codes.begin();
  for (auto code = codes.begin(); code != codes.end() && *code != 0; ++code) {
    if (IsIn(*code, set) == (end == Toward::kFront)) std::rotate(boundary++, code, code + 1);
  }
  return static_cast<int>((end == Toward::kFront ? codes.end() : boundary) - codes.begin());
}

}  // namespace HWR
