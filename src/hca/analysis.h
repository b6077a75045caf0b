// One analysis: from a text to its entities, and from them to the corrected text.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hca/text.h"
#include "orla/content_instance.h"

namespace HCA {

class ContentAnalyzerResultImpl {
 public:
  // Phone numbers, URLs, e-mail addresses, formulas.
  std::vector<std::shared_ptr<const ContentInstance>> entities;
};

// Holds nothing but its flag: the patterns belong to the process and all else to one call.
class ContentAnalyzerImpl {
 public:
  explicit ContentAnalyzerImpl(bool equalityObligatory)
      : formulaEndEqualityCharObligatory(equalityObligatory) {}

  ContentAnalyzerResultImpl analyze(Text text, bool equalityObligatory) const;
  std::u16string analyze_returnCorrectedInputCopy(Text text) const;

  const bool formulaEndEqualityCharObligatory;
};

}  // namespace HCA
