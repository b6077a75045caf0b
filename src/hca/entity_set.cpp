#include "hca/entity_set.h"

#include <numeric>
#include <utility>

#include "platform/log.h"

namespace HCA::HCAUtils {
namespace {

constexpr char kLogTag[] = "HCA_BUG";

// The number has no plus sign of its own, and the formula has more on the number's line.
bool MayBeOperand(Text text, Span phone, Span formula) {
  if (!formula.Contains(phone)) return false;
  if (At(text, phone.start) == u'+' || At(text, phone.start + 1) == u'+') return false;
  return (phone.End() < formula.End() && text[phone.End()] != u'\n') ||
         (phone.start > formula.start && text[phone.start - 1] != u'\n');
}

// "5551234 +15551235": the plus sign begins the next number.
bool IsFollowedByInternationalNumber(Text text, Span phone, Span next) {
  return (next.start == phone.End() || next.start == phone.End() + 1) &&
         At(text, next.start) == u'+';
}

// "2 - 5551234": an item of a list.
bool FollowsDash(Text text, Span phone, Span formula) {
  const Text before = Between(text, formula.start, phone.start);
  return before.ends_with(u"-") || before.ends_with(u"- ");
}

// "5551234 - 21st": the rest of the formula is a date or a street.
bool IsFollowedByOrdinal(Text text, Span phone, Span formula) {
  Text number = Between(text, phone.End() + 2, formula.End());
  if (number.starts_with(u' ')) number.remove_prefix(1);
  return !number.empty() && std::ranges::all_of(number, IsDigit) &&
         text.substr(formula.End()).starts_with(OrdinalSuffix(number.back()));
}

}  // namespace

bool isOperandOf(Text text, Span phone, const Span* next, Span formula) {
  return MayBeOperand(text, phone, formula) &&
         !(next != nullptr && IsFollowedByInternationalNumber(text, phone, *next)) &&
         !FollowsDash(text, phone, formula) && !IsFollowedByOrdinal(text, phone, formula);
}

void clean(SpanList& list, Span reference, bool alsoIdentical) {
  std::erase_if(list, [&](Span span) {
    return isSecondBigger(span, reference) || (alsoIdentical && span == reference);
  });
}

SpanIndex::SpanIndex(const SpanList& spans) : byStart_(spans) {
  std::ranges::sort(byStart_, {}, [](Span span) { return std::pair(span.start, span.length); });
  reach_.reserve(byStart_.size());
  reachAny_.reserve(byStart_.size());
  std::size_t reach = 0;
  std::size_t reachAny = 0;
  for (const Span span : byStart_) {
    reach = std::max(reach, span.End());
    if (span.length > 0) reachAny = std::max(reachAny, span.End());
    reach_.push_back(reach);
    reachAny_.push_back(reachAny);
  }
}

std::size_t SpanIndex::StartingBefore(std::size_t position) const {
  return std::ranges::lower_bound(byStart_, position, {}, &Span::start) - byStart_.begin();
}

std::size_t SpanIndex::StartingBy(std::size_t position) const {
  return std::ranges::upper_bound(byStart_, position, {}, &Span::start) - byStart_.begin();
}

bool SpanIndex::Covers(Span span, bool alsoIdentical) const {
  // One that starts earlier holds the span whenever it reaches as far; one with the same start
  // must reach further, or as far when identical spans count. The longest of those comes last.
  const std::size_t earlier = StartingBefore(span.start);
  if (earlier > 0 && reach_[earlier - 1] >= span.End()) return true;
  const std::size_t same = StartingBy(span.start);
  if (same == earlier) return false;
  const std::size_t end = byStart_[same - 1].End();
  return end > span.End() || (alsoIdentical && end == span.End());
}

bool SpanIndex::Meets(Span span) const {
  // An empty span shares no position; of the others, one that starts before the span's end meets
  // it when it ends after the span's start.
  if (span.length == 0) return false;
  const std::size_t before = StartingBefore(span.End());
  return before > 0 && reachAny_[before - 1] > span.start;
}

// Within a sweep the reference list stays as it is, so each of its spans removes the same spans
// as all of them do at once; the order of the sweeps still matters, since a span that has been
// removed removes no other.
void EntitySet::validate() {
  const auto removeCovered = [](SpanList& list, const SpanIndex& by, bool alsoIdentical = false) {
    std::erase_if(list, [&](Span span) { return by.Covers(span, alsoIdentical); });
  };
  {
    const SpanIndex formulas(math);
    removeCovered(phones, formulas);
    removeCovered(urls, formulas);
  }
  {
    const SpanIndex numbers(phones);
    removeCovered(urls, numbers);
    removeCovered(math, numbers);
  }
  {
    const SpanIndex addresses(urls);
    removeCovered(math, addresses);
    removeCovered(phones, addresses, /*alsoIdentical=*/true);
  }
  const SpanIndex addresses(emails);
  removeCovered(urls, addresses);
  removeCovered(phones, addresses);
}

// Each formula walks the numbers in list order, and only those it holds can go: they are found by
// start. What a number's verdict reads of the list is the number after it, which is the next one
// that no earlier step has removed.
void EntitySet::clearPhonesFromGeneralFormula(Text text) {
  const std::size_t count = phones.size();
  std::vector<std::size_t> byStart(count);
  std::iota(byStart.begin(), byStart.end(), std::size_t{0});
  std::ranges::stable_sort(byStart, {}, [&](std::size_t i) { return phones[i].start; });
  std::vector<std::size_t> next(count);
  std::vector<std::size_t> previous(count);
  for (std::size_t i = 0; i < count; ++i) {
    next[i] = i + 1;
    previous[i] = i - 1;  // wraps for the first, which has none
  }
  std::vector<bool> removed(count);
  std::vector<std::size_t> held;
  const auto startOf = [&](std::size_t i) { return phones[i].start; };
  for (const Span formula : generalFormulas) {
    const auto first = std::ranges::lower_bound(byStart, formula.start, {}, startOf);
    const auto last = std::ranges::upper_bound(byStart, formula.End(), {}, startOf);
    held.clear();
    for (auto i = first; i < last; ++i) {
      if (!removed[*i] && formula.Contains(phones[*i])) held.push_back(*i);
    }
    std::ranges::sort(held);
    for (const std::size_t i : held) {
      if (!isOperandOf(text, phones[i], next[i] < count ? &phones[next[i]] : nullptr, formula)) {
        continue;
      }
      removed[i] = true;
      if (next[i] < count) previous[next[i]] = previous[i];
      if (previous[i] < count) next[previous[i]] = next[i];
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!removed[i]) phones[kept++] = phones[i];
  }
  phones.resize(kept);
}

KindOverlaps::KindOverlaps(const EntitySet& spans)
    : kinds_{{HCAField::kPhone, SpanIndex(spans.phones)},
             {HCAField::kUrl, SpanIndex(spans.urls)},
             {HCAField::kEmail, SpanIndex(spans.emails)},
             {HCAField::kMath, SpanIndex(spans.math)}} {}

bool KindOverlaps::OverlapsOtherKind(Span span, HCAField kind) const {
  return std::ranges::any_of(
      kinds_, [&](const Kind& other) { return other.field != kind && other.index.Meets(span); });
}

Span EntitySet::getBaseIndexes(Span span, const GapList& gapList, const GapMap& gapMap) {
  if (span.length == 0) {
    ORLA_LOG(kDebug, kLogTag, "\nZero entity length");
    return span;
  }
  std::size_t ends[] = {span.start, span.End() - 1};
  for (std::size_t& position : ends) {
    const auto entry = gapMap.find(position);
    if (entry == gapMap.end()) {
      ORLA_LOG(kDebug, kLogTag, "\nSymbol not found in new gaps mapping");
      return span;
    }
    if (entry->second >= gapList.size()) {
      ORLA_LOG(kDebug, kLogTag, "\nSError in symbol position comparison after gaps reordering: %s",
               "index outside the gap list");
      return span;
    }
    position = gapList[entry->second];
  }
  return {ends[0], ends[1] - ends[0] + 1};
}

}  // namespace HCA::HCAUtils
