// The search of the stored tables. Unlike the standard ones it stops at the first equal record that
// it probes, which decides among repeated keys, and it is safe on a table that is not sorted.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/byte_reader.h"

namespace HWR::cjk {

// `order(i)` says how record i compares with the key.
template <typename Order>
std::optional<size_t> HalvingSearch(size_t count, Order order) {
  int64_t low = 0;
  int64_t high = static_cast<int64_t>(count) - 1;
  while (low <= high) {
    const int64_t middle = (low + high) / 2;
    const auto comparison = order(static_cast<size_t>(middle));
    if (std::is_eq(comparison)) return static_cast<size_t>(middle);
    if (std::is_lt(comparison)) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return std::nullopt;
}

template <typename Record, typename Key, typename KeyOf = std::identity>
std::optional<size_t> FindByKey(PackedArray<Record> records, Key key, KeyOf keyOf = {}) {
  return HalvingSearch(records.size(),
                       [&](size_t index) { return std::invoke(keyOf, records[index]) <=> key; });
}

}  // namespace HWR::cjk
