// Turns one preprocessed line into word paths.
#pragma once

#include "cjk/common/segment_line.h"
#include "core/request_state.h"

namespace HWR {

class MTCRecog {
 public:
  static constexpr int kErrNotCjkLine = 7;

  // Fills `line.wordPaths`. A line that cannot be cut into groups gets none, and that is no error.
  static int Recog(stSegGlobalInfoHcr& line, stGlobalParamHcr& param, char16_t precedingChar);
};

}  // namespace HWR
