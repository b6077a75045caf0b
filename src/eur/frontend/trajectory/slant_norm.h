// Stands slanted writing upright.
#pragma once

#include "eur/common/line_ink.h"

namespace HWR::PreprocHMM {

enum class SlantResult {
  kDone,            // sheared, or found not to need it
  kAboveReference,  // no ink reaches down to the reference height
  kTooWide,         // the sheared ink would not fit the coordinates
};

// Shears the ink about the height `referenceY`, leaving its smallest x at 0. The line's box is not
// renewed.
[[nodiscard]] SlantResult SlantNorm_New(eur::LineInk& line, int referenceY);

}  // namespace HWR::PreprocHMM
