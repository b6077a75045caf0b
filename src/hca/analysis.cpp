/*
 * Finds phone numbers, URLs, e-mail addresses and formulas in a text and can write their corrected
 * forms into a copy of it. FindSpans gathers and thins the spans, rule_based_analyze makes an
 * entity of each one left, and CorrectedCopy replaces the undisputed ones. Starts and lengths
 * refer to the text as given. The entities of a result are grouped by kind, not ordered by
 * position.
 */
#include "hca/analysis.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "hca/entity_set.h"
#include "hca/post_processor.h"
#include "hca/search.h"

namespace HCA {
namespace HCAUtils {
namespace {

// Writes the entities that it visits into a copy of its text, each at or before the one before.
class InputCorrector : public ContentInstanceConstVisitor {
 public:
  explicit InputCorrector(Text input) : text(input) {}

  using ContentInstanceConstVisitor::visit;
  void visit(const ContentInstanceEmail& email) override { Write(email, email.text); }
  void visit(const ContentInstanceMath& math) override { Write(math, math.text); }
  void visit(const ContentInstancePhone& phone) override { Write(phone, phone.text); }
  void visit(const ContentInstanceURL& entity) override { Write(entity, entity.url); }

  BackToFrontCopy text;

 private:
  void Write(const ContentInstance& entity, Text corrected) {
    text.Replace({static_cast<std::size_t>(entity.start), static_cast<std::size_t>(entity.length)},
                 corrected);
  }
};

// `applied` points at objects that `result.entities` owns, so the two must stay together while it
// is in use.
struct Analysis {
  ContentAnalyzerResultImpl result;
  // The entities that no other kind disputes; only they go into the corrected text.
  std::vector<const ContentInstance*> applied;
};

EntitySet FindSpans(Text text, bool equalityObligatory) {
  EntitySet spans{.math = findAtomExpressionMatches(text, equalityObligatory),
                  .urls = findURLMatches(text),
                  .emails = findEmailMatches(text),
                  .phones = findPhonenumberMatches(text)};
  // Settles covered spans first, so the second search runs only when phone numbers are left. The
  // general formulas found there only remove numbers and never become entities.
  spans.validate();
  // A sum that lacks its "=" is then no entity, but its operands are still no phone numbers.
  if (equalityObligatory && !spans.phones.empty()) {
    spans.generalFormulas = findAtomExpressionMatches(text, /*equalityObligatory=*/false);
    spans.clearPhonesFromGeneralFormula(text);
  }
  return spans;
}

std::u16string& TextField(ContentInstance& entity) { return entity.text; }
// An exact match for a URL, so it wins over the base overload, which serves the other kinds.
std::u16string& TextField(ContentInstanceURL& entity) { return entity.url; }

template <typename Entity>
void AddEntities(Text text, const KindOverlaps& overlaps, const SpanList& list, HCAField kind,
                 Analysis& analysis) {
  for (const Span span : list) {
    auto entity = std::make_shared<Entity>();
    entity->start = span.start;
    entity->length = span.length;
    TextField(*entity) = Slice(text, span);
    PostProcessor::visit(*entity);

    // A URL and an e-mail address that partly overlap are both returned, but neither is applied.
    // The raw pointer is taken before the move below, which empties `entity` but leaves the object
    // in place.
    if (!overlaps.OverlapsOtherKind(span, kind)) analysis.applied.push_back(entity.get());
    analysis.result.entities.push_back(std::move(entity));
  }
}

Analysis rule_based_analyze(Text text, const EntitySet& spans) {
  Analysis analysis;
  const KindOverlaps overlaps(spans);
  AddEntities<ContentInstancePhone>(text, overlaps, spans.phones, HCAField::kPhone, analysis);
  AddEntities<ContentInstanceURL>(text, overlaps, spans.urls, HCAField::kUrl, analysis);
  AddEntities<ContentInstanceEmail>(text, overlaps, spans.emails, HCAField::kEmail, analysis);
  AddEntities<ContentInstanceMath>(text, overlaps, spans.math, HCAField::kMath, analysis);
  return analysis;
}

// Takes the analysis by value and so keeps the entities alive until the copy is done.
std::u16string CorrectedCopy(Text text, Analysis analysis) {
  // From the back, so that a replacement moves none of the entities still to come.
  std::ranges::stable_sort(analysis.applied, std::greater(), &ContentInstance::start);
  InputCorrector corrector(text);
  for (const ContentInstance* entity : analysis.applied) entity->accept(corrector);
  return std::move(corrector.text).Take();
}

}  // namespace
}  // namespace HCAUtils

ContentAnalyzerResultImpl ContentAnalyzerImpl::analyze(Text text, bool equalityObligatory) const {
  const HCAUtils::EntitySet spans = HCAUtils::FindSpans(text, equalityObligatory);
  return HCAUtils::rule_based_analyze(text, spans).result;
}

std::u16string ContentAnalyzerImpl::analyze_returnCorrectedInputCopy(Text text) const {
  // No flag is passed in here, so the one from construction decides.
  const HCAUtils::EntitySet spans = HCAUtils::FindSpans(text, formulaEndEqualityCharObligatory);
  return HCAUtils::CorrectedCopy(text, HCAUtils::rule_based_analyze(text, spans));
}

}  // namespace HCA
