#include "engine/text_engine_impl.h"

#include <algorithm>

#include "cjk/common/work_memory.h"
#include "cjk/recog/recog_cjk.h"
#include "core/global_preproc.h"
#include "scr/scr_interface.h"

namespace HWR {
namespace {

constexpr int kResultAreaTooLarge = 4;
constexpr int kResultAreaTooSmall = 5;
constexpr int kResultTooManyStrokes = 23;
constexpr int kResultNoCandidateWanted = 25;

constexpr int kMinAreaSide = 32;
constexpr int kMaxAreaSide = 16384;
constexpr int kMaxCharMarks = 32;  // The end of the ink counts too, so 31 strokes.

// Null unless a CJK database is bound.
scr::WorkBuffer* ClassifierOf(const stGlobalParamHcr& param) {
  return param.Memory ? param.Memory->SCRBuffer.get() : nullptr;
}

// Runs a step of the one-character road on a copy of the ink. Its count leaves out the end mark.
int WithOneCharacter(stGlobalParamHcr& param, InkView ink, auto step) {
  StrokePointList copy(ink.begin(), ink.end());
  const engine::InstalledInk installed(param, std::span(copy).first(copy.size() - 1));
  param.RecogMode = kModeChar;
  param.CharResult = {};
  param.ResultNum = 0;
  return step();
}

}  // namespace

int TextEngineImpl::Construct(const TextDB* main, const TextDB* sub, Bytes userDictImage,
                              bool overlaid) {
  if (main == nullptr) return kErrMissing;
  const TextDBImpl* db = TextDBImpl::Of(main);
  if (db == nullptr) return Fail(kErrMissing, "TextEngineImpl::Construct");

  english_.reset();
  Param.reset();
  if (const int code = db->Bind(recognizers_, overlaid, Param)) {
    return Fail(kErrBinding, "HwrLoadEnvironment", code);
  }
  if (const TextDBImpl* english = TextDBImpl::Of(sub)) english_.emplace(recognizers_, *english);
  return userDictImage.empty() ? kOk : AttachUserDictionary(*db, userDictImage);
}

int TextEngineImpl::AttachUserDictionary(const TextDBImpl& db, Bytes image) {
  if (!IsCjk(db.Type)) Param->EurUserDB = image;
  if (!IsCjk(Param->LangID)) return kOk;

  const int code = RECOG_CJK::LoadUserDict(image, *Param);
  if (code != kOk) return Fail(kErrGeneral, "HwrLoadUserEnvironment", code);
  Param->CjkUserDB = image;
  return kOk;
}

int TextEngineImpl::SetCodeRange(uint16_t range) {
  if (!Param) return Fail(kErrMissing, "SetRange");
  Param->CodeRange = range;
  scr::WorkBuffer* buffer = ClassifierOf(*Param);
  return buffer != nullptr ? SCRInterface::SetRange(range, buffer) : kOk;
}

int TextEngineImpl::SetRegion(int width, int height, uint16_t unitSize) {
  constexpr FunctionName kName = "SetRect";
  if (!Param) return Fail(kErrMissing, kName);
  if (std::min(width, height) < kMinAreaSide) return Fail(kErrGeneral, kName, kResultAreaTooSmall);
  if (std::max(width, height) > kMaxAreaSide) return Fail(kErrGeneral, kName, kResultAreaTooLarge);

  Param->WriteAreaWidth = width;
  Param->WriteAreaHeight = height;
  scr::WorkBuffer* buffer = ClassifierOf(*Param);
  if (buffer != nullptr && SCRInterface::SetWriteArea(0, 0, width, height, buffer) != kOk) {
    return Fail(static_cast<int>(LastError::Get()), kName);
  }
  if (unitSize == 0) return Fail(kErrUnitSize, kName);
  Param->UnitSize = unitSize;
  return kOk;
}

void TextEngineImpl::SetPathWeights(float first, float second) {
  if (!Param) return;
  if (first > -0.1F) Param->PathWeight[0] = first;
  if (second > -0.1F) Param->PathWeight[1] = second;
}

int TextEngineImpl::RecognizeText(const engine::TextRequest& request, int& resultNum) {
  resultNum = 0;
  CandidateBuffer(request.candidates).Clear();
  if (!Param) return Fail(kErrMissing, "InitializeGlobalParam");
  if (request.ink.size() >= kMaxInkPairs) return engine::kResultTooManyPoints;
  if (request.ink.data() != nullptr &&
      GlobalPreproc::checkValidationOfInputPointData(request.ink)) {
    return kErrInk;
  }

  if (english_) english_->CollectWords(*Param, request);
  int code = engine::RecognizeTextInside(recognizers_, *Param, request);
  if (code == kOk && english_) code = english_->Run(*Param, request);
  if (code != kOk) {
    CandidateBuffer(request.candidates).Clear();  // The CJK reading may still be there.
    return code;
  }

  if (Param->ResultNum > 0) recognizers_.PostProcess(*Param, request.ink);
  CandidateBuffer(request.candidates).DropRepeats();
  resultNum = Param->ResultNum;
  return kOk;
}

int TextEngineImpl::CheckOneCharacter(InkView ink, FunctionName name) const {
  if (!Param || ink.data() == nullptr) return Fail(kErrMissing, name);
  if (!IsCjk(Param->LangID)) return Fail(kErrBinding, name, kErrLanguage);
  // The one-character road measures the strokes itself, and answers an empty one with a code of
  // its own. An open last stroke is refused as on the text road, not answered as an empty read.
  if (!engine::HasWellPlacedMarks(ink)) return Fail(kErrInk, name);
  if (ink.size() > kMaxInkPairs) return Fail(kErrInk, name, engine::kResultTooManyPoints);
  if (std::ranges::count_if(ink, IsMark) > kMaxCharMarks) {
    return Fail(kErrTooManyStrokes, name, kResultTooManyStrokes);
  }
  return kOk;
}

int TextEngineImpl::RecognizeChar(InkView ink, CandidateBuffer candidates, uint16_t candNum) {
  constexpr FunctionName kName = "TextEngineImpl::RecognizeChar";
  candidates.Clear();
  if (const int code = CheckOneCharacter(ink, kName)) return code;
  if (candidates.Capacity() == 0) return Fail(kErrMissing, kName);
  if (candNum == 0) return Fail(kErrGeneral, kName, kResultNoCandidateWanted);

  Param->CandBuf = candidates;
  Param->CandNum = std::min<uint16_t>(candNum, kMaxCandidates);
  const int code =
      WithOneCharacter(*Param, ink, [&] { return recognizers_.RecognizeChar(*Param); });
  if (code != kOk) return Fail(kErrGeneral, kName, code);
  candidates.DropRepeats();
  return kOk;
}

int TextEngineImpl::GetTemplateID(InkView ink, char16_t code, int* distance) {
  if (CheckOneCharacter(ink, "TextEngineImpl::GetTemplateID") != kOk) return -1;
  int unwanted = 0;
  return WithOneCharacter(*Param, ink, [&] {
    return RECOG_CJK::GetTemplateID(*Param, code, distance != nullptr ? *distance : unwanted);
  });
}

int TextEngineImpl::SetStopRecog() {
  if (!Param) return kErrMissing;
  Param->StopFlag.Raise();
  if (english_) english_->Stop();
  return kOk;
}

}  // namespace HWR
