/*
 * Keeps candidate codes and their distances usable once blanks are dropped or rules have reordered
 * the list. Both functions work in place and take the first kNoCode as the end of the codes.
 */
#include "scr/code_list.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "core/numeric.h"
#include "scr/scr_interface.h"

namespace HWR::scr {

int DeleteControlCandidates(std::span<char16_t> codes) {
  constexpr FunctionName kName = "DeleteControlCandidates";
  if (codes.data() == nullptr) return Fail(kErrMissing, kName, kNoDriver);
  if (codes.empty()) return Fail(kErrGeneral, kName, kNoCandidate);

  const auto isControl = [](char16_t code) { return IsAnyOf(code, 2, '\b', '\t', '\r', 30, ' '); };
  const auto end = std::ranges::find(codes, kNoCode);
  // A list that opens with kNoCode is left alone, since begin() + 1 would then lie past `end`.
  if (end != codes.begin()) {
    std::fill(std::remove_if(codes.begin() + 1, end, isControl), end, kNoCode);
  }
  return kOk;
}

void RepairDistances(std::u16string_view formerCodes, std::span<const char16_t> codes,
                     std::span<uint16_t> dists) {
  std::u16string owners(formerCodes);  // of the distances, as these move
  size_t newCodes = 0;
  // From ABC with 10, 20, 30 to XAB: the swaps give 30, 10, 20, and X then takes half of 10, which
  // leaves 5, 10, 20.
  for (size_t i = 0; i < codes.size() && codes[i] != kNoCode; ++i) {
    const size_t from = owners.find(codes[i]);
    if (from == owners.npos) {
      ++newCodes;
    } else {
      std::swap(dists[i], dists[from]);
      std::swap(owners[i], owners[from]);
    }
  }
  if (newCodes == 0) return;
  const uint16_t next = newCodes < dists.size() ? dists[newCodes] : dists.front();
  std::fill_n(dists.begin(), newCodes, next / 2);
}

}  // namespace HWR::scr
