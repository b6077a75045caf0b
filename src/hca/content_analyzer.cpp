/*
 * Forwards the public calls to a shared ContentAnalyzerImpl and wraps the entities that come back
 * in a ContentAnalyzerResult. No call changes the analyzer, whose flag is fixed at construction.
 */
#include "orla/content_analyzer.h"

#include <utility>

#include "hca/analysis.h"

namespace HCA {

ContentAnalyzerResult::ContentAnalyzerResult(std::shared_ptr<ContentAnalyzerResultImpl> impl)
    : impl_(std::move(impl)) {}

std::uint64_t ContentAnalyzerResult::getContentInstanceCount() const {
  return impl_ ? impl_->entities.size() : 0;
}

const ContentInstance* ContentAnalyzerResult::getContentInstance(std::uint64_t index) const {
  // The count is 0 without an implementation, so this test guards `impl_` as well as the index.
  // The entity stays owned by the result, and the pointer must not outlive it.
  return index < getContentInstanceCount() ? impl_->entities[index].get() : nullptr;
}

ContentAnalyzer::ContentAnalyzer(bool formulaEndEqualityCharObligatory)
    : impl_(std::make_shared<ContentAnalyzerImpl>(formulaEndEqualityCharObligatory)) {}

std::int32_t ContentAnalyzer::initialize(const std::string& /*configuration*/) { return 0; }

// Uses the flag from construction; the overload below replaces it for one call.
ContentAnalyzerResult ContentAnalyzer::analyze(const std::u16string& text) const {
  return analyze(text, impl_->formulaEndEqualityCharObligatory);
}

ContentAnalyzerResult ContentAnalyzer::analyze(const std::u16string& text,
                                               bool formulaEndEqualityCharObligatory) const {
  return ContentAnalyzerResult(std::make_shared<ContentAnalyzerResultImpl>(
      impl_->analyze(text, formulaEndEqualityCharObligatory)));
}

std::u16string ContentAnalyzer::analyze_returnCorrectedInputCopy(const std::u16string& text) const {
  return impl_->analyze_returnCorrectedInputCopy(text);
}

bool ContentAnalyzer::isFormulaEndEqualityCharObligatory() {
  return impl_->formulaEndEqualityCharObligatory;
}

}  // namespace HCA
