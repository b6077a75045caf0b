// The exported engine: turns pointers and counts into views, and lets no exception out.
#include "orla/text_engine.h"

#include <string>
#include <vector>

#include "engine/boundary.h"
#include "engine/text_engine_impl.h"
#include "engine/user_db.h"

namespace HWR {
namespace {

constexpr FunctionName kClassName = "TextEngine";
constexpr int kResultNoEngine = 7;

int Forward(const std::unique_ptr<TextEngineImpl>& impl, auto call,
            int withoutImpl = kResultNoEngine, int withoutMemory = kErrMissing) {
  if (!impl) return Fail(kErrNotConstructed, kClassName, withoutImpl);
  return engine::Guarded(kClassName, call, withoutMemory);
}

CandidateBuffer CandidatesAt(unsigned short* units) {
  return units != nullptr ? CandidateBuffer({units, kCandidateBufferUnits}) : CandidateBuffer();
}

// The arguments that the three text calls share.
struct TextArguments {
  const unsigned short* ink;
  int pointNum;
  short multiLine;
  unsigned short* candBuf;
  unsigned short candNum;
  char* charResult;
  int* resultNum;
  const unsigned short* context;
  unsigned short contextLen;
  short textType = kTypeText;
  short lineFeed = 0;
  const PARAMETERS_FOR_TUNING* tuning = nullptr;
};

int RecognizeTextWith(TextEngineImpl& impl, const TextArguments& in) {
  if (in.resultNum == nullptr) return Fail(kErrMissing, "InitializeGlobalParam");
  *in.resultNum = 0;
  if (in.ink != nullptr && in.pointNum < 1) return kErrInk;

  // The later stages need the records even when the caller does not.
  std::vector<stCharResultHwr> scratch(in.charResult == nullptr ? kCharRecordCapacity : 0);
  auto* records =
      scratch.empty() ? reinterpret_cast<stCharResultHwr*>(in.charResult) : scratch.data();
  const std::u16string context(in.context,
                               in.context + (in.context != nullptr ? in.contextLen : 0));
  return impl.RecognizeText({.ink = AsPairs(in.ink, in.pointNum),
                             .multiLine = in.multiLine != 0,
                             .textType = in.textType,
                             .lineFeed = in.lineFeed != 0,
                             .candidates = CandidatesAt(in.candBuf),
                             .candNum = in.candNum,
                             .records = CharRecords({records, kCharRecordCapacity}),
                             .hints = {context, in.tuning}},
                            *in.resultNum);
}

// Keeps a null ink apart from an empty one: they are refused with different codes.
InkView CharacterInk(const unsigned short* ink, int pointNum) {
  return pointNum > 0 ? AsPairs(ink, pointNum) : InkView(reinterpret_cast<const Point*>(ink), 0);
}

}  // namespace

TextEngine::TextEngine() : impl_(new (std::nothrow) TextEngineImpl()) {}

TextEngine::~TextEngine() = default;

int TextEngine::Construct(TextDB* main, TextDB* sub, const char* userDictImage, short overlaid) {
  return Forward(impl_, [&] {
    const TextDBImpl* db = TextDBImpl::Of(main);
    const Bytes image = db != nullptr ? engine::UserImageAt(userDictImage, db->Type) : Bytes();
    return impl_->Construct(main, sub, image, overlaid != 0);
  });
}

int TextEngine::SetCodeRange(unsigned short range) {
  return Forward(impl_, [&] { return impl_->SetCodeRange(range); });
}

int TextEngine::SetRegion(int width, int height, unsigned short unitSize) {
  return Forward(impl_, [&] { return impl_->SetRegion(width, height, unitSize); });
}

int TextEngine::RecognizeText(const unsigned short* ink, int pointNum, short multiLine,
                              short textType, short lineFeed, unsigned short* candBuf,
                              unsigned short candNum, char* charResult, int* resultNum,
                              const unsigned short* context, unsigned short contextLen) {
  return Forward(impl_, [&] {
    return RecognizeTextWith(*impl_, {ink, pointNum, multiLine, candBuf, candNum, charResult,
                                      resultNum, context, contextLen, textType, lineFeed});
  });
}

int TextEngine::RecognizeTextForTest(const unsigned short* ink, int pointNum, short multiLine,
                                     unsigned short* candBuf, unsigned short candNum,
                                     char* charResult, int* resultNum,
                                     const unsigned short* context, unsigned short contextLen,
                                     float weight0, float weight1, short*, short*, char*) {
  return Forward(impl_, [&] {
    impl_->SetPathWeights(weight0, weight1);
    return RecognizeTextWith(*impl_, {ink, pointNum, multiLine, candBuf, candNum, charResult,
                                      resultNum, context, contextLen});
  });
}

int TextEngine::RecognizeTextForParamTuning(const unsigned short* ink, int pointNum,
                                            short multiLine, short, short, unsigned short* candBuf,
                                            unsigned short candNum, char* charResult,
                                            int* resultNum, const unsigned short* context,
                                            unsigned short contextLen, float weight0, float weight1,
                                            short distThres, float lmThres, float segConst,
                                            float scoreFactor) {
  return Forward(impl_, [&] {
    const PARAMETERS_FOR_TUNING tuning{distThres, lmThres, segConst, scoreFactor};
    impl_->SetPathWeights(weight0, weight1);
    return RecognizeTextWith(*impl_, {ink, pointNum, multiLine, candBuf, candNum, charResult,
                                      resultNum, context, contextLen, kTypeText, 0, &tuning});
  });
}

int TextEngine::RecognizeChar(const unsigned short* ink, int pointNum, unsigned short* candBuf,
                              unsigned short candNum) {
  return Forward(impl_, [&] {
    return impl_->RecognizeChar(CharacterInk(ink, pointNum), CandidatesAt(candBuf), candNum);
  });
}

int TextEngine::GetTemplateID(const unsigned short* ink, int pointNum, unsigned short code,
                              int* out) {
  return Forward(
      impl_, [&] { return impl_->GetTemplateID(CharacterInk(ink, pointNum), code, out); }, -1, -1);
}

int TextEngine::SetStopRecog() {
  return Forward(impl_, [&] { return impl_->SetStopRecog(); });
}

int TextEngine::SetReferenceLine(int base, int upper) {
  return Forward(impl_, [&] {
    if (upper >= base) return kErrGeneral;
    impl_->Baseline = base;
    impl_->Upperline = upper;
    return kOk;
  });
}

void TextEngine::SetBaseline(int y) {
  Forward(impl_, [&] { return impl_->Baseline = y; });
}

void TextEngine::SetUpperline(int y) {
  Forward(impl_, [&] { return impl_->Upperline = y; });
}

int TextEngine::GetBaseline() const {
  return Forward(
      impl_, [&] { return impl_->Baseline; }, 0);
}

int TextEngine::GetUpperline() const {
  return Forward(
      impl_, [&] { return impl_->Upperline; }, 0);
}

int64_t TextEngine::GetTextEngineVersion() const {
  return Forward(
      impl_, [] { return TextEngineImpl::kVersion; }, 0);
}

}  // namespace HWR
