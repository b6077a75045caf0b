// Finds the Latin words in the best string of a CJK line and records each, with a copy of its ink,
// in the request's AllEngWord. The engine reads them again with the English database.
#pragma once

#include "cjk/lm/lines/char_records.h"

namespace HWR {

// Both do nothing for a request without a word list, or whose code range has no Latin letters.
class EngWordSegment {
 public:
  // Also takes in CJK characters that the request's judge model finds Latin.
  static void CheckByModel(const stPostGlobalInfoHcr& post, const stLineCandBufHcr& line,
                           char16_t prevChar, const stGlobalParamHcr& param,
                           const lm::StrokeLocator& locator);
  static void CheckByRule(const stPostGlobalInfoHcr& post, const stLineCandBufHcr& line,
                          const stGlobalParamHcr& param, const lm::StrokeLocator& locator);
};

}  // namespace HWR
