#include "hca/search.h"

#include <algorithm>
#include <optional>

#include "hca/patterns.h"
#include "hca/validate_formula.h"
#include "hca/validate_phone.h"
#include "hca/validate_url.h"
#include "hca/word_lists.h"

namespace HCA::HCAUtils {
namespace {

constexpr std::size_t kMinEntityLength = 3;

// Where the search starts again because the match began badly; empty when the match may stand.
using Restart = std::optional<std::size_t>;

bool IsNumeric(HCAField field) { return field == HCAField::kPhone || field == HCAField::kMath; }

// For a number that begins with a look-alike letter, which may be the end of a word: "hello5551".
Restart ScreenLookAlikeStart(Text text, Span match) {
  if (!IsLetter(text[match.start - 1])) return std::nullopt;
  std::size_t position = match.start;
  while (IsLookAlikeLetter(At(text, position))) ++position;
  return position;
}

// For a match that begins with the last letter of the word before it: "from abc.com".
Restart ScreenGluedFirstLetter(Text text, Span match) {
  if (IsLetter(text[match.start - 1]) && IsOneOf(At(Slice(text, match), 1), u" ,")) {
    return match.start + 2;
  }
  return std::nullopt;
}

// For an address that begins with one or two letters and a blank. They are a word of their own,
// unless "@" follows, or they are no stop word and the address is all that was written.
Restart ScreenLeadingWord(Text text, Span match) {
  const Text address = Slice(text, match);
  const auto restartAfter = [&](std::size_t count) {
    return At(address, count) == u'@' ? Restart() : Restart(match.start + count);
  };

  const auto leads = [&](Text word) { return containSequenceForward(address, word, 0); };
  if (std::ranges::any_of(LeadingStopWords, leads)) return restartAfter(3);

  const bool fillsText = match.start == 0 && match.length + 1 >= text.size();
  if (fillsText || address.size() < 4 || !IsLetter(address[0])) return std::nullopt;
  if (address[0] != u'm' && address[1] == u' ') return restartAfter(2);
  if (IsLetter(address[1]) && address[2] == u' ') return restartAfter(3);
  return std::nullopt;
}

Restart Screen(Text text, Span match, HCAField field, std::size_t searchStart) {
  if (match.start > searchStart) {
    if (IsNumeric(field) && IsLookAlikeLetter(text[match.start])) {
      return ScreenLookAlikeStart(text, match);
    }
    if (const Restart restart = ScreenGluedFirstLetter(text, match)) return restart;
  }
  return IsNumeric(field) ? std::nullopt : ScreenLeadingWord(text, match);
}

// Gives the first letters of the next word back, with the separators before them: "55512 lots".
void trimExternalLetters(Text text, Span& span) {
  if (!IsLetter(At(text, span.End()))) return;
  const auto last = [&] { return span.length > 0 ? text[span.End() - 1] : u'\0'; };
  while (IsLookAlikeLetter(last())) --span.length;
  while (IsOneOf(last(), u"-. ") && span.End() > 1) --span.length;
}

// May move and resize the span, whatever the answer.
bool validate(Text text, Span& span, HCAField field, AddressMemo& memo) {
  if (!IsNumeric(field)) return isUrlOrEmailValid(text, span, field, memo);
  trimExternalLetters(text, span);
  return field == HCAField::kPhone ? isPhoneNumberValid(text, span) : IsFormulaValid(text, span);
}

SpanList findMatches(Text text, const Pattern& pattern, HCAField field) {
  SpanList spans;
  std::size_t position = 0;
  Regex::Searcher searcher(pattern.regex, text);
  AddressMemo memo;
  while (const std::optional<Span> match = searcher.Search(position)) {
    if (const Restart restart = Screen(text, *match, field, position)) {
      position = *restart;
      continue;
    }
    Span span = *match;
    if (validate(text, span, field, memo) && span.length >= kMinEntityLength) spans.push_back(span);
    position = span.length > 0 ? span.End() : match->End();
  }
  return spans;
}

SpanList findNonDigitPredicatMatches(Text text, const Pattern& pattern, HCAField field) {
  SpanList spans = findMatches(text, pattern, field);
  validateNonDigitPredicat(text, spans);
  return spans;
}

}  // namespace

SpanList findAtomExpressionMatches(Text text, bool equalityObligatory) {
  if (equalityObligatory && text.find(u'=') == Text::npos) return {};
  const Pattern& pattern =
      equalityObligatory ? FormulaWithEqualsPattern() : GeneralFormulaPattern();
  return findNonDigitPredicatMatches(text, pattern, HCAField::kMath);
}

SpanList findPhonenumberMatches(Text text) {
  return findMatches(text, PhoneNumberPattern(), HCAField::kPhone);
}

SpanList findURLMatches(Text text) { return findMatches(text, UrlPattern(), HCAField::kUrl); }

SpanList findEmailMatches(Text text) {
  if (text.find(u'@') == Text::npos) return {};
  return findMatches(text, EmailPattern(), HCAField::kEmail);
}

}  // namespace HCA::HCAUtils
