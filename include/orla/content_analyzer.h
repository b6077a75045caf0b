// Finds URLs, e-mail addresses, phone numbers and math formulas in recognized handwriting, and
// mends the look-alike characters in them: "www,abc.com" is "www.abc.com", "2x3=" is "2×3=".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "orla/content_instance.h"
#include "orla/export.h"

namespace HCA {

class ContentAnalyzerImpl;
class ContentAnalyzerResultImpl;

// The entities of one text: phone numbers, then URLs, e-mail addresses and formulas, each kind in
// text order. Two formulas may share units: "2x3+< 9+1" gives [0,3) "2x3" and [2,9) "3+< 9+1".
// Where a formula must end with "=", "1+2+< 3+4=" gives only [2,10), as "1+2" has none. Copies
// share one list, which never changes and outlives the analyzer.
class ORLA_API ContentAnalyzerResult {
 public:
  explicit ContentAnalyzerResult(std::shared_ptr<ContentAnalyzerResultImpl> impl);

  std::uint64_t getContentInstanceCount() const;
  // Null when the index is not below the count; else valid while any copy of this result lives.
  const ContentInstance* getContentInstance(std::uint64_t index) const;

 private:
  std::shared_ptr<ContentAnalyzerResultImpl> impl_;
};

// Cheap to make and immutable: any number of threads may use one analyzer at once. The only
// failure is std::bad_alloc.
class ORLA_API ContentAnalyzer {
 public:
  // With the flag set, a formula counts only when it ends with "=".
  explicit ContentAnalyzer(bool formulaEndEqualityCharObligatory);

  // The analyzer needs no set-up: ignores its argument and returns 0.
  std::int32_t initialize(const std::string& configuration);

  ContentAnalyzerResult analyze(const std::u16string& text) const;
  // The given flag holds for this call only.
  ContentAnalyzerResult analyze(const std::u16string& text,
                                bool formulaEndEqualityCharObligatory) const;

  // The text with its entities corrected; never longer than the input. Entities of different kinds
  // that overlap are left as they were written. Two formulas that share units are both applied,
  // the earlier over the units they share: without the flag, "2x3+< 9+1" becomes "2×3+19+1".
  std::u16string analyze_returnCorrectedInputCopy(const std::u16string& text) const;

  bool isFormulaEndEqualityCharObligatory();

 private:
  std::shared_ptr<const ContentAnalyzerImpl> impl_;
};

}  // namespace HCA
