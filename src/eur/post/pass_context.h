// What a correction pass may know besides its sentence.
#pragma once

#include <string_view>

#include "core/cursive_line.h"
#include "eur/common/request.h"
#include "eur/post/sentence.h"

namespace HWR::eurpost {

struct WordCheck {
  int answer = -1;  // 1 for a word, 0 for none, -1 without a lexicon
  int failPos = 0;  // for answer 0: the first character that fits no word

  // Without a lexicon every text passes.
  bool Accepted() const { return answer != 0; }
};

// The two questions that the post-processing asks the decoder.
class Lexicon {
 public:
  virtual ~Lexicon() = default;
  virtual WordCheck IsNatrualWord(std::u16string_view text) const = 0;
  virtual int GetHwrDecSpaceCode() const = 0;
};

struct LineBaselineHolder {
  stBaselineHcr baseline;  // of the sentence in hand, as it was before its passes
  int spaceEstimate = 0;   // the width of a clear space; only known for a recurrent model

  // The core zone with both of its lines.
  int CoreSize() const { return baseline.CoreHeight() + 1; }
};

struct PassContext {
  const stGlobalInfoEurHcr& info;
  const Lexicon& lexicon;
  LineBaselineHolder holder;

  int Language() const { return info.param.LangID; }
  int TextType() const { return info.param.TextType; }
  InkView Points() const { return info.points; }
  const stBaselineHcr& Baseline() const { return holder.baseline; }
};

// The shape of every pass. Its sentence has at least one word.
using Pass = void (*)(Sentence& sentence, const PassContext& context);

}  // namespace HWR::eurpost
