// The engine's one view of the two roads and the final post-processing. Tests put a scripted
// recognizer in their place.
#pragma once

#include <string_view>

#include "core/request_state.h"
#include "core/tuning.h"
#include "engine/noise.h"

namespace HWR::engine {

// What only the CJK road listens to.
struct CjkHints {
  std::u16string_view context;  // the text written before this ink
  const PARAMETERS_FOR_TUNING* tuning = nullptr;
};

class Recognizers {
 public:
  static const Recognizers& Real();

  virtual ~Recognizers() = default;

  // Sets the limits and the models of a state that has its database and language.
  virtual int Bind(stGlobalParamHcr& param) const;

  // A recognizer that reorders the ink in place says how in `origins`.
  virtual int RecognizeText(stGlobalParamHcr& param, const CjkHints& hints,
                            StrokeOrigins& origins) const;
  virtual int RecognizeChar(stGlobalParamHcr& param) const;

  // The records point into `ink`.
  virtual void PostProcess(stGlobalParamHcr& param, InkView ink) const;
};

}  // namespace HWR::engine
