#include "engine/recognizers.h"

#include "cjk/recog/recog_cjk.h"
#include "eur/recog/recog_eur.h"
#include "post/final_post.h"

namespace HWR::engine {

const Recognizers& Recognizers::Real() {
  static const Recognizers recognizers;
  return recognizers;
}

int Recognizers::Bind(stGlobalParamHcr& param) const {
  if (!IsCjk(param.LangID)) return RECOG_EUR::InitGlobalConstraints(param);
  // Without the checked form, the image was opened as a European one.
  return param.cjkModel != nullptr ? RECOG_CJK::Construct(param) : kErrBinding;
}

int Recognizers::RecognizeText(stGlobalParamHcr& param, const CjkHints& hints,
                               StrokeOrigins& origins) const {
  return IsCjk(param.LangID) ? RECOG_CJK::Recog(param, hints.context, hints.tuning)
                             : RECOG_EUR::Recog(param, origins);
}

int Recognizers::RecognizeChar(stGlobalParamHcr& param) const {
  return RECOG_CJK::RecogChar(param);
}

void Recognizers::PostProcess(stGlobalParamHcr& param, InkView ink) const {
  FinalPostProcessor::processFinalPostProcessor(param.CandBuf, param.CharResult, param.ResultNum,
                                                ink, param.LangID, param.TextType);
}

}  // namespace HWR::engine
