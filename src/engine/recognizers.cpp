#include "engine/recognizers.h"

#include "post/final_post.h"

namespace HWR::engine {

const Recognizers& Recognizers::Real() {
  static const Recognizers recognizers;
  return recognizers;
}

// PENDING(roads): lead wires the two roads and the final post-processing.
int Recognizers::Bind(stGlobalParamHcr&) const { return kOk; }
int Recognizers::RecognizeText(stGlobalParamHcr&, const CjkHints&, StrokeOrigins&) const {
  return 1;
}
int Recognizers::RecognizeChar(stGlobalParamHcr&) const { return 1; }

void Recognizers::PostProcess(stGlobalParamHcr& param, InkView ink) const {
  FinalPostProcessor::processFinalPostProcessor(param.CandBuf, param.CharResult, param.ResultNum,
                                                ink, param.LangID, param.TextType);
}

}  // namespace HWR::engine
