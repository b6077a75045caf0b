// The Chinese, Japanese and Korean recognizer, as the engine sees it. A request state is bound to
// its database with Construct, and then serves any number of calls.
#pragma once

#include <string_view>

#include "core/request_state.h"
#include "core/tuning.h"

namespace HWR {

class RECOG_CJK {
 public:
  // Binds `param.cjkModel` for the kind of writing that `param.Overlaid` names. Nothing of the
  // database is copied, so there is nothing to release.
  static int Construct(stGlobalParamHcr& param);
  // The built-in path weights of the language.
  static void SetSegmentParam(stGlobalParamHcr& param);
  // An empty blob binds nothing.
  static int LoadUserDict(Bytes blob, stGlobalParamHcr& param);

  // Reads the ink as text, and writes the candidates and the character records. These point into
  // the ink, which is left as it was. `tuning` may be null.
  static int Recog(stGlobalParamHcr& param, std::u16string_view precedingText,
                   const PARAMETERS_FOR_TUNING* tuning);

  // These two read the ink as one character. It ends with a stroke end.
  static int RecogChar(stGlobalParamHcr& param);
  // Which of the templates of `code` lies nearest; negative on failure.
  static int GetTemplateID(stGlobalParamHcr& param, char16_t code, int& distance);
};

}  // namespace HWR
