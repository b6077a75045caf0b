// Upkeep of the lists of codes and distances that the drivers hand to their callers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace HWR::scr {

// Removes blanks and control codes, unless they come first, from the codes before kNoCode. A list
// of distances beside it keeps its order. Returns kOk, or the interface's code for a missing or an
// empty list.
int DeleteControlCandidates(std::span<char16_t> codes);

// After the rules have turned `formerCodes` into `codes`, gives each code its distance back. The
// codes that they brought in stand at the front, and get half the distance that follows them.
void RepairDistances(std::u16string_view formerCodes, std::span<const char16_t> codes,
                     std::span<uint16_t> dists);

}  // namespace HWR::scr
