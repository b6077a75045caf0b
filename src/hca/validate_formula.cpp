/*
 * Judges spans matched as formulas by the text around them and the words inside. IsFormulaValid
 * takes one span and may extend it to the left; validateNonDigitPredicat then filters the
 * collected list.
 */
#include "hca/validate_formula.h"

#include "hca/patterns.h"
#include "hca/word_lists.h"

namespace HCA::HCAUtils {
namespace {

// Text::npos when only blanks precede the position.
std::size_t PreviousNonBlank(Text text, std::size_t position) {
  return text.substr(0, position).find_last_not_of(u' ');
}

bool isFormulaStartSeparatedFromDigits(Text text, Span span) {
  const char16_t first = At(text, span.start);
  if (!IsDigit(first) && first != u'-') return true;

  const std::size_t before = PreviousNonBlank(text, span.start);
  if (before == Text::npos) return true;
  // In "5 -3" the minus is two characters after the digit, so it counts as subtraction and the
  // span is refused.
  if (first == u'-' && IsDigit(text[before]) && span.start - before <= 2) return false;
  // Refuses "23" in "1:23", blanks around the colon or not. With nothing before the sign, npos
  // makes At return 0, which is no digit.
  return !(IsOneOf(text[before], u"+:-./") && IsDigit(At(text, PreviousNonBlank(text, before))));
}

bool checkSubWordInDictionary(Text text, Span word, WordList dictionary) {
  return IsListed(Slice(text, word), dictionary);
}

bool formulaContainsForbiddenWords(Text text, Span span) {
  // Each non-letter ends a word and is skipped; two in a row give an empty word, looked up too.
  for (Span word{span.start, 0}; word.start < span.End(); word = {word.End() + 1, 0}) {
    while (word.End() < span.End() && IsLetter(text[word.End()])) ++word.length;
    if (checkSubWordInDictionary(text, word, ForbiddenFormulaWords)) return true;
  }
  return false;
}

// Takes in an operator before the span together with its left operand.
void tryToIncreaseFormulaLengthInLeftDirection(Text text, Span& span) {
  if (span.start < 2 || span.length < 2 || !IsOneOf(text[span.start - 1], OperatorChars)) return;
  const std::size_t end = span.End();
  // For "3=15" in "12+3=15", i goes from 1 to 0, then wraps, and At returns 0 to end the loop.
  // Without an operand the operator stays outside too.
  for (std::size_t i = span.start - 2; IsDigit(At(text, i)) || IsParenthesis(At(text, i)); --i) {
    span = {i, end - i};
  }
}

}  // namespace

bool IsFormulaValid(Text text, Span& span) {
  // Both tests see the span before it grows, and a refused span is left unchanged.
  if (!isFormulaStartSeparatedFromDigits(text, span) || formulaContainsForbiddenWords(text, span)) {
    return false;
  }
  tryToIncreaseFormulaLengthInLeftDirection(text, span);
  return true;
}

void validateNonDigitPredicat(Text text, SpanList& spans) {
  std::erase_if(spans, [&](Span span) {
    // Drops a span that begins inside a number; one at position 0 stays, since the index wraps.
    return IsDigit(At(text, span.start)) && IsDigit(At(text, span.start - 1));
  });
}

bool isWholeInputLineOccupiedByFormula(Text text, Span span) {
  return (span.start == 0 || At(text, span.start - 1) == u'\n') &&
         (span.End() == text.size() || At(text, span.End()) == u'\n');
}

}  // namespace HCA::HCAUtils
