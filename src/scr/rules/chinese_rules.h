// The candidate rules of the Chinese libraries.
#pragma once

#include <cstdint>
#include <span>

#include "scr/rules/character.h"

namespace HWR {
namespace SCRPostprocCHN {

// Reorders the codes by the rules for the classes that `mask` allows; `dists` runs parallel to the
// codes as they come in. An ink without a point leaves them as they are.
void ProcessByCharInfo(std::span<char16_t> codes, std::span<const uint16_t> dists,
                       ByteInkView areaInk, int32_t mask, const scr::WorkBuffer& params);

}  // namespace SCRPostprocCHN

// Tells Chinese characters, letters, digits and symbols from their look-alikes.
class ChineseMixCharRecognizer {
 public:
  static void Process(const scr::Character& c);

 private:
  class ChineseMixCharRecognizerImpl;
};

}  // namespace HWR
