#include "core/request_state.h"

namespace HWR {

void stGlobalParamHcr::Clear() {
  PntData.reset();
  Memory.reset();
}

void stGlobalParamHcr::CopyFrom(const stGlobalParamHcr& source) {
  const Bytes ownTuning = TuningParam;
  const char16_t ownLastChar = LastChar;
  *this = source;
  TuningParam = ownTuning;
  LastChar = ownLastChar;
}

void stGlobalParamHcr::Reset() {
  Clear();
  CharResult = {};
  AllEngWord.reset();
  EngJudgeModel.reset();
}

}  // namespace HWR
