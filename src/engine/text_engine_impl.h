// The engine behind the exported TextEngine, and the one that the recognizer object drives.
// Result codes are those of orla/text_engine.h; a failed allocation throws.
#pragma once

#include <optional>

#include "engine/english_pass.h"
#include "engine/text_db.h"
#include "engine/text_pass.h"

namespace HWR {

class TextEngineImpl {
 public:
  static constexpr int kVersion = 50000;

  explicit TextEngineImpl(const engine::Recognizers& recognizers = engine::Recognizers::Real())
      : recognizers_(recognizers) {}

  int Construct(const TextDB* main, const TextDB* sub, Bytes userDictImage, bool overlaid);
  int SetCodeRange(uint16_t range);
  int SetRegion(int width, int height, uint16_t unitSize);
  // Replaces each of the first two segmentation weights that is above -0.1.
  void SetPathWeights(float first, float second);

  // `resultNum` is set on every exit.
  int RecognizeText(const engine::TextRequest& request, int& resultNum);
  int RecognizeChar(InkView ink, CandidateBuffer candidates, uint16_t candNum);
  int GetTemplateID(InkView ink, char16_t code, int* out);

  // From any thread.
  int SetStopRecog();

  int32_t Baseline = 0;
  int32_t Upperline = 0;

 private:
  int AttachUserDictionary(const TextDBImpl& db, Bytes image);
  int CheckOneCharacter(InkView ink, FunctionName name) const;

  const engine::Recognizers& recognizers_;
  std::unique_ptr<stGlobalParamHcr> Param;  // null until a database is bound
  std::optional<engine::EnglishPass> english_;
};

}  // namespace HWR
