/*
 * Walks the text one run of letters at a time and evens out the letters whose two cases look
 * alike. The letters after the first vote on a direction, and only look-alikes among them are
 * changed. Codes are replaced one for one, so the length of the text stays the same.
 */
#include <algorithm>

#include "eur/post/code_sets.h"
#include "eur/post/letters/letter_case.h"

namespace HWR::eurpost {
namespace {

enum class Flip { kToLower, kToUpper };

// 0 for a code that is no look-alike of the other case.
char16_t FlipLookAlikeCase(char16_t code, Flip flip) {
  if (flip == Flip::kToLower) return IsIn(code, u"CKNOPSUVWY") ? ToAsciiLower(code) : u'\0';
  return IsIn(code, u"cknopsuvwy") ? ToAsciiUpper(code) : u'\0';
}

std::optional<Flip> ChooseFlip(std::span<const char16_t> word, int language) {
  int upperAlike = 0;
  int lowerAlike = 0;
  bool hasUpper = false;
  bool hasLower = false;
  for (const char16_t code : word.subspan(1)) {
    if (FlipLookAlikeCase(code, Flip::kToLower) != 0) {
      ++upperAlike;
    } else if (FlipLookAlikeCase(code, Flip::kToUpper) != 0) {
      ++lowerAlike;
    } else {
      (IsUpperCaseByLang(language, code) ? hasUpper : hasLower) = true;
    }
  }
  if (hasUpper) {
    // "RoAD" becomes "ROAD", but a small letter of distinct shape or a small initial blocks the
    // change.
    if (hasLower || !IsUpperCaseByLang(language, word.front())) return std::nullopt;
    return Flip::kToUpper;
  }
  // With look-alikes alone the majority decides and a tie goes to lower case: "SoCk" becomes
  // "Sock", while "sOcK" stays.
  if (hasLower || lowerAlike >= upperAlike) return Flip::kToLower;
  return std::nullopt;
}

}  // namespace

void NormalizeWordCase(std::span<char16_t> text, int language) {
  const auto isLetter = [language](char16_t code) { return IsLetterOf(language, code); };
  for (auto start = std::ranges::find_if(text, isLetter); start != text.end();) {
    const std::span<char16_t> word(start, std::find_if_not(start, text.end(), isLetter));
    if (const auto flip = ChooseFlip(word, language)) {
      for (char16_t& code : word.subspan(1)) {
        if (const char16_t flipped = FlipLookAlikeCase(code, *flip)) code = flipped;
      }
    }
    start = std::find_if(start + std::ssize(word), text.end(), isLetter);
  }
}

}  // namespace HWR::eurpost
