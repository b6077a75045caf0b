// Finds drawn stars, hearts, smileys and circled dots in a CJK line, before the segmenter can read
// them as characters.
#pragma once

#include "cjk/recog/lines/page.h"
#include "core/request_state.h"

namespace HWR {

class SFindSymForCJK {
 public:
  // Appends to the request's SymbolInfo and counts them in SymbolNum and LineSymbolNum. Overwrites
  // the `type` of the processed strokes. When the classifier fails, returns kErrGeneral and keeps
  // what was found before.
  static int Detect(stPrepLineInfoHcr& line, stGlobalParamHcr& param);
};

}  // namespace HWR
