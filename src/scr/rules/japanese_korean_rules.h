// The candidate rules of the Japanese and the Korean libraries.
#pragma once

#include <cstdint>
#include <span>

#include "core/byte_ink.h"
#include "scr/work_buffer.h"

namespace HWR::SCRPostprocJK {

// Reorders the codes by the rules for the classes that `mask` allows; `dists` runs parallel to the
// codes as they come in. An ink without a point leaves them as they are.
void ProcessByCharInfo(std::span<char16_t> codes, std::span<const uint16_t> dists,
                       ByteInkView areaInk, int32_t mask, const scr::WorkBuffer& params);

}  // namespace HWR::SCRPostprocJK
