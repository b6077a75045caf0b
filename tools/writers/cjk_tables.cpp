#include "writers/cjk_tables.h"

#include <algorithm>

namespace orla::tools {

HWR::Image WriteCharBigramTable(const CharBigramCosts& costs, uint16_t defaultCost) {
  HWR::ByteWriter out;
  out.U16(0).U16(defaultCost).U16(0).U16(costs.size()).Zeros(8);
  size_t position = 0;
  for (const auto& [first, followers] : costs) {
    out.U16(first).U16(followers.size()).U32(position);
    position += followers.size();
  }
  for (const auto& [first, followers] : costs) {
    for (const auto& [second, cost] : followers) out.U16(second).U16(cost);
  }
  return out.Finish();
}

HWR::Image WriteSimilarCharTable(std::vector<HWR::SimilarCharTable::Record> records) {
  std::ranges::stable_sort(records, {}, &HWR::SimilarCharTable::Record::key);
  return HWR::ByteWriter().Array(records).Finish();
}

}  // namespace orla::tools
