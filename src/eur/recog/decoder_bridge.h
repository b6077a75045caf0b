// Between the front end and the decoder. The order of calls: Init once, Recog for each decoded
// line, the last of them ending the stream, and then GetHmmHypRst.
#pragma once

#include <span>

#include "eur/common/request.h"
#include "eur/frontend/line_preproc.h"

namespace HWR {

class EngineHMMInterface {
 public:
  // Where a block of frames stands in the stream. A sole line is kFirstBlock | kLastBlock.
  enum StreamFlags { kFirstBlock = 1, kMiddleBlock = 2, kLastBlock = 4 };

  static constexpr int kErrNoPoints = 19;
  static constexpr int kErrTooFewFrames = 65;  // for an HMM, in the only line
  static constexpr int kErrDecoding = 66;      // a stop inside the decoder included

  // Returns kOk or kErrGeneral, which records error 1, or error 18 when memory ran out.
  static int Init(const EurModelDB& model, DecMod& decoder, int textType, uint16_t codeRange,
                  const StopSignal& stop);

  // Decodes the line and adds its frames to the feature store. With kLastBlock alone, an empty line
  // only ends the stream.
  static int Recog(stGlobalInfoEurHcr& info, const frontend::DecoderLine& line, int flags);
  // Decodes stored frames again, both ends included.
  static int RecogNoFeatureExtract(stGlobalInfoEurHcr& info, int flags, int firstFrame,
                                   int lastFrame);

  // Fills `info.sentRst` and `info.hypNum`, which stays 0 on failure. The result kinds
  // kErrNoPoints and kResultDot ask for a lone dot instead of what was decoded.
  static constexpr int kResultDot = 64;
  static int GetHmmHypRst(stGlobalInfoEurHcr& info, int flags, int resultKind = 0);
};

}  // namespace HWR
