/*
 * Turns a measured gap into one that speaks for or against a space, by the characters on its two
 * sides and the language. Gaps inside a word are kept or scaled down, while a gap between words
 * can also grow. Between words the first rule that applies decides, so the order of the tests is
 * part of the behaviour. Widths are whole numbers, and the divisions drop the fraction.
 */
#include "eur/post/spacing/gap_scaling.h"

#include <optional>

#include "eur/post/code_sets.h"

namespace HWR::eurpost {
namespace {

bool IsOpeningBracket(char16_t code) { return IsIn(code, u"([{«"); }
bool IsArmenianLetter(char16_t code) { return IsInRanges(code, u"\u0531\u0556\u0561\u0587"); }

int ThreeQuarters(int gap) { return 3 * gap / 4; }

int AdjustRightToLeft(const WordGap& gap, int language) {
  const auto isStop = [](char16_t code) { return IsIn(code, u"!,.:;?\u060C\u061B\u061F"); };
  const char16_t before = gap.left.back();
  const char16_t after = gap.right.front();
  const int width = gap.width;
  const bool hebrew = language == kLangHebrew;

  // A stop leans towards the word before it: a width of 12 becomes 6 in Hebrew and 3 in the other
  // languages.
  if (isStop(after)) return hebrew ? width / 2 : width / 4;
  if (!IsPunctuation(after) && isStop(before)) {
    return !hebrew && gap.previousWidth == kLineGap ? width / 2 : 2 * width;
  }
  if (hebrew || !IsArabicLetter(before) || !IsArabicLetter(after)) return width;
  // Before one of these letters a gap of 12 shrinks to 6; between other Arabic letters it grows to
  // 48.
  const bool neverStartsWord =
      language == kLangUrdu && IsIn(after, u"\u0624\u0626\u0649\u0691\u06BA\u06C2\u06D2\u06D3");
  return neverStartsWord ? width / 2 : 4 * width;
}

// The left word ends in a full stop and has more.
int AdjustAfterFullStop(const WordGap& gap, int language, bool unseparated) {
  const char16_t beforeStop = gap.left[gap.left.size() - 2];
  const char16_t after = gap.right.front();
  // An ASCII capital starts a sentence only when no ASCII letter stands before the stop: "U.S"
  // keeps its width, "3.A" doubles it.
  const bool startsSentence =
      IsAsciiUpper(after) ? !IsAsciiLetter(beforeStop) : IsUpperCaseByLang(language, after);
  if (startsSentence) return 2 * gap.width;
  return unseparated && IsAsciiLower(beforeStop) && IsAsciiLower(after) ? gap.width / 2 : gap.width;
}

// No answer when no mark at the gap says anything about it.
std::optional<int> AdjustAtMark(const WordGap& gap) {
  const char16_t before = gap.left.back();
  const char16_t after = gap.right.front();
  const bool markBefore = IsPunctuation(before);
  const bool markAfter = IsPunctuation(after);
  const bool loneBefore = gap.left.size() == 1;
  const bool loneAfter = gap.right.size() == 1;
  const int width = gap.width;

  if (after == u'-' && !markBefore) return width / 2;
  // A dash that is a word of its own passes on, so its gap to the next word is not halved here.
  if (before == u'-' && !loneBefore && !markAfter) return width / 2;
  if (before == u'@' && !markAfter) return static_cast<int>(width / 1.75);
  if (loneBefore && IsOpeningBracket(before)) return width / 2;
  if (loneAfter && IsIn(after, u")]}»")) return width / 2;
  if (!markAfter && IsIn(before, u"!);?]}»")) return 2 * width;
  // A colon or comma before a digit may stand inside a time or a number, as in 10:30, so that gap
  // is not widened.
  if (!markAfter && !IsAsciiDigit(after) && IsIn(before, u":,")) return 2 * width;
  if (!markBefore && IsOpeningBracket(after)) return 2 * width;
  // A lone quote goes with the nearer word.
  if (!markBefore && loneAfter && IsIn(after, u"\"'") &&
      (width < gap.nextWidth || gap.next.empty() || IsPunctuation(gap.next.front()))) {
    return width / 2;
  }
  // A lone quote or # goes with the word behind it when that is nearer than the word in front.
  if (loneBefore && IsIn(before, u"\"#'") && !markAfter && width < gap.previousWidth) {
    return width / 2;
  }
  return std::nullopt;
}

int AdjustByLanguage(int width, char16_t before, char16_t after, int language) {
  if (IsFrench(language) && (IsLetterOf(language, before) || IsLetterOf(language, after))) {
    return 2 * width;
  }
  if (language == kLangHungarian &&
      ((before == u'/' && !IsPunctuation(after)) || (after == u'/' && !IsPunctuation(before)))) {
    return width / 2;
  }
  // A width of 8 becomes 10, while widths below 4 stay the same.
  if (language == kLangUkrainian && IsLetterOf(language, before) && IsLetterOf(language, after)) {
    return 5 * width / 4;
  }
  return width;
}

}  // namespace

// One matching neighbour is enough for the Arabic, Armenian and ASCII letter tests, so a gap
// between a letter and a mark shrinks too.
int ScaleGapByLanguage(int gap, char16_t previous, char16_t current, int language) {
  switch (language) {
    case kLangArabic:
    case kLangPersian:
    case kLangUrdu:
      return IsArabicLetter(previous) || IsArabicLetter(current) ? gap / 4 : gap;
    case kLangFrench:
    case kLangFrenchCanada:
    case kLangHungarian:
    case kLangGeorgian:
    case kLangIcelandic:
      return ThreeQuarters(gap);
    case kLangCatalan:
      return gap / 2;
    case kLangUkrainian:
      if (IsAsciiDigit(previous) && IsAsciiDigit(current)) return ThreeQuarters(gap);
      return IsAsciiLetter(previous) || IsAsciiLetter(current) ? gap / 2 : gap;
    case kLangArmenian:
      return IsArmenianLetter(previous) || IsArmenianLetter(current) ? gap / 2 : gap;
    case kLangFinnish:
      return gap / 3;
    default:
      return gap;
  }
}

int AdjustGapByPunctuation(const WordGap& gap, int language, bool unseparated) {
  // Touching or overlapping words have no width to scale, and doubling a negative one would push
  // it further from a space.
  if (gap.width < 1) return gap.width;
  if (IsRightToLeft(language)) return AdjustRightToLeft(gap, language);

  const char16_t before = gap.left.back();
  const char16_t after = gap.right.front();
  // Comes before the full stop rule, so the gaps within a run of stops shrink to a third.
  if (IsIn(after, u"!.?")) return gap.width / 3;
  if (before == u'.' && gap.left.size() >= 2)
    return AdjustAfterFullStop(gap, language, unseparated);
  if (const auto width = AdjustAtMark(gap)) return *width;
  if (IsAsciiDigit(before) && IsAsciiDigit(after)) return ThreeQuarters(gap.width);
  return AdjustByLanguage(gap.width, before, after, language);
}

}  // namespace HWR::eurpost
