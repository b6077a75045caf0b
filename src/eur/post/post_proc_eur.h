// The European post-processing: from the decoder's sentences to the request's ranked candidates.
#pragma once

#include "eur/common/request.h"
#include "eur/post/pass_context.h"

namespace HWR {

class POSTProc_EUR {
 public:
  static constexpr int kErrCandidateTooLong = 26;

  // Lays the lines of `info.points` side by side, corrects the sentences in place, and writes the
  // candidates, their scores and the best one's records, which point into `info.points`.
  // Returns kOk, kErrCandidateTooLong or kErrGeneral.
  [[nodiscard]] static int Processing(stGlobalInfoEurHcr& info, bool isLstm,
                                      const eurpost::Lexicon& lexicon);
  // PENDING(DecMod): add Processing(info, isLstm), which passes a Lexicon that forwards its two questions to *info.decoder.
};

}  // namespace HWR
