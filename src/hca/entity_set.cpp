#include "hca/entity_set.h"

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

void clean(SpanList& list, Span reference, bool alsoIdentical) {
  std::erase_if(list, [&](Span span) {
    return isSecondBigger(span, reference) || (alsoIdentical && span == reference);
  });
}

// The order matters: a span that has been removed removes no other.
void EntitySet::validate() {
  for (const Span formula : math) {
    clean(phones, formula);
    clean(urls, formula);
  }
  for (const Span phone : phones) {
    clean(urls, phone);
    clean(math, phone);
  }
  for (const Span url : urls) {
    clean(math, url);
    clean(phones, url, /*alsoIdentical=*/true);
  }
  for (const Span email : emails) {
    clean(urls, email);
    clean(phones, email);
  }
}

void EntitySet::clearPhonesFromGeneralFormula(Text text) {
  for (const Span formula : generalFormulas) {
    for (auto phone = phones.begin(); phone != phones.end();) {
      const auto next = phone + 1;
      const bool stays =
          !MayBeOperand(text, *phone, formula) ||
          (next != phones.end() && IsFollowedByInternationalNumber(text, *phone, *next)) ||
          FollowsDash(text, *phone, formula) || IsFollowedByOrdinal(text, *phone, formula);
      phone = stays ? next : phones.erase(phone);
    }
  }
}

bool EntitySet::OverlapsOtherKind(Span span, const SpanList& ownList) const {
  const auto overlaps = [&](Span other) { return intersect(span, other); };
  for (const SpanList* list : {&phones, &urls, &emails, &math}) {
    if (list != &ownList && std::ranges::any_of(*list, overlaps)) return true;
  }
  return false;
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
