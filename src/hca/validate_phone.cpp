/*
 * Judges a candidate by its digit count: the fewer digits it has, the more support it needs from
 * the text around it. One pass over the span gathers the counts, then the neighbouring text is
 * searched for a phone keyword. That decides whether a short number is tested as a time, or a
 * middling one as a year. The ordinal check comes last and is the only step that shortens the
 * span.
 */
#include "hca/validate_phone.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "hca/word_lists.h"

namespace HCA::HCAUtils {
namespace {

// Below this count not even a keyword helps.
constexpr std::size_t kMinDigits = 3;
// Three or four digits pass only next to a keyword.
constexpr std::size_t kMinDigitsWithoutKeyword = 5;
// From this count on, the number is no longer tested as a year.
constexpr std::size_t kDigitsBeyondDoubt = 7;

struct PhoneNumberMetrics {
  std::size_t digits = 0;  // look-alikes included
  std::size_t lookAlikes = 0;
  std::size_t blanks = 0;
  std::optional<std::size_t> digitsAfterBracket;  // after the first ")", if there is one
};

PhoneNumberMetrics calcPhoneNumberMetrics(Text number) {
  PhoneNumberMetrics metrics;
  for (const char16_t c : number) {
    if (IsDigit(c) || IsOneOf(c, u"Ool")) {
      ++metrics.digits;
      if (!IsDigit(c)) ++metrics.lookAlikes;
      if (metrics.digitsAfterBracket) ++*metrics.digitsAfterBracket;
    } else if (IsBlankOrLineFeed(c)) {
      ++metrics.blanks;
    } else if (c == u')' && !metrics.digitsAfterBracket) {
      metrics.digitsAfterBracket = 0;
    }
  }
  return metrics;
}

std::size_t countPlainDigits(Text number) { return std::ranges::count_if(number, IsDigit); }

bool isContained(Text number, char16_t c) { return number.find(c) != Text::npos; }

bool AnyBeginsAt(Text text, WordList words, std::size_t position) {
  return std::ranges::any_of(
      words, [&](Text word) { return containSequenceForward(text, word, position); });
}

bool AnyEndsAt(Text text, WordList words, std::size_t position) {
  return std::ranges::any_of(
      words, [&](Text word) { return containSequenceBackward(text, word, position); });
}

// The separator must touch the number, and the keyword must touch the separator's far side. In
// "call: 555" the separator ": " ends where the span starts, and "call" ends two characters
// earlier. The empty separator covers a keyword directly beside the number.
bool isPhoneKeyWordNearby(Text text, Span span) {
  return std::ranges::any_of(PhoneKeywordSeparators, [&](Text separator) {
    return (containSequenceBackward(text, separator, span.start) &&
            AnyEndsAt(text, PhoneKeywords, span.start - separator.size())) ||
           (containSequenceForward(text, separator, span.End()) &&
            AnyBeginsAt(text, PhoneKeywords, span.End() + separator.size()));
  });
}

bool isDateEraKeywordNearby(Text text, Span span) {
  return AnyBeginsAt(text, EraSuffixes, span.End());
}

bool IsYearAt(Text text, std::size_t position) {
  return IsOneOf(At(text, position), u"12") && countPlainDigits(text.substr(position, 4)) == 4;
}

// "12000 BC", "12 000 BC", "2024 12" or "12 2024".
bool isYearDetected(Text text, Span span) {
  // Look-alike letters land among the others, since only real digits are subtracted.
  const std::size_t others = span.length - countPlainDigits(Slice(text, span));
  const bool groupedThousands = others == 1 && IsOneOf(At(text, span.End() - 4), u" .");
  if (others == 0 || groupedThousands) return isDateEraKeywordNearby(text, span);
  // The caller comes here with five digits or more, so these offsets stay inside the span.
  if (At(text, span.start + 4) == u' ') return IsYearAt(text, span.start);
  return At(text, span.End() - 5) == u' ' && IsYearAt(text, span.End() - 4);
}

// `digits` counts look-alikes too, so the number may hold fewer real digits than a time needs.
bool isSeemsToBeTime(Text number, std::size_t digits) {
  std::u16string real;
  std::ranges::copy_if(number, std::back_inserter(real), IsDigit);
  // With three digits the second is the tens of the minutes: "9.30" gives "930" and passes on the
  // 3, while "9.75" fails on the 7.
  if (digits == 3) return real.size() >= 2 && real[1] < u'6';
  return real.size() >= 3 && real[2] < u'6' &&
         (real[0] < u'2' || (real[0] == u'2' && real[1] < u'5'));
}

// "9.30 am", "11-45p.m."
bool isTimeRecord(Text text, Span span, std::size_t digits) {
  static constexpr Text kMarkerTails[] = {u"m", u".m", u". m", u" .m", u" . m"};

  if (!isSeemsToBeTime(Slice(text, span), digits)) return false;
  const std::size_t marker = span.End() + (At(text, span.End()) == u' ' ? 1 : 0);
  return IsOneOf(At(text, marker), u"aApP") && std::ranges::any_of(kMarkerTails, [&](Text tail) {
           const std::size_t end = marker + 1 + tail.size();
           return containSequenceForward(text, tail, marker + 1) &&
                  (end == text.size() || IsOneOf(text[end], u" ."));
         });
}

// Digits and blanks with a single "-" or "." among them.
bool HasShapeOfTime(Text number, const PhoneNumberMetrics& metrics) {
  return IsDigit(number.front()) && metrics.digits + metrics.blanks == number.size() - 1 &&
         (isContained(number, u'-') || isContained(number, u'.'));
}

// The letter test keeps "21street" from being taken for "21st".
bool containsOrdinalNumeral(Text text, Span span) {
  return text.substr(span.End()).starts_with(OrdinalSuffix(text[span.End() - 1])) &&
         !IsLetter(At(text, span.End() + 2));
}

void truncateLastDigitsChunk(Text text, Span& span) {
  const Text number = Slice(text, span);
  // In "555 1234 21" the last blank is at 8, which leaves "555 1234". In "555 - 21" the loop below
  // also steps back over the dash and the blank before it, leaving "555".
  std::size_t cut = number.rfind(u' ');
  if (cut == Text::npos || cut == 0) cut = number.find_last_of(u".-_)");
  // Without a separator nothing is left of the span, and the final digit count refuses it.
  if (cut == Text::npos) cut = 0;
  while (cut > 2 && !IsDigit(number[cut - 1]) && number[cut - 1] != u')') --cut;
  span.length = cut;
}

}  // namespace

bool isPhoneNumberValid(Text text, Span& span) {
  const Text number = Slice(text, span);
  const PhoneNumberMetrics metrics = calcPhoneNumberMetrics(number);
  // One real digit is enough here; a match such as "Ool" has none.
  if (metrics.digits < kMinDigits || metrics.digits == metrics.lookAlikes) return false;

  const bool keyword = isPhoneKeyWordNearby(text, span);
  if (metrics.digits < kMinDigitsWithoutKeyword) {
    // A number without a bracket passes the second test through the default. With one, three
    // digits must follow it: "(12) 34" fails, "(1) 234" passes.
    if (!keyword || metrics.digitsAfterBracket.value_or(kMinDigits) < kMinDigits) return false;
    if (HasShapeOfTime(number, metrics) && isTimeRecord(text, span, metrics.digits)) return false;
  } else if (metrics.digits < kDigitsBeyondDoubt && !keyword && isYearDetected(text, span)) {
    return false;
  }

  if (!containsOrdinalNumeral(text, span)) return true;
  truncateLastDigitsChunk(text, span);
  // Look-alikes no longer count, and the span stays shortened even when the answer is false.
  return countPlainDigits(Slice(text, span)) >= (keyword ? kMinDigits : kMinDigitsWithoutKeyword);
}

}  // namespace HCA::HCAUtils
