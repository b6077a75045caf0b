// Settles the case of letters whose capital and small forms differ only in size.
#include "cjk/lm/search/char_lm.h"
#include "core/text.h"

namespace HWR {
namespace {

constexpr bool IsCaseAmbiguous(char16_t letter) {
  return IsIn(ToAsciiLower(letter), u"cknopsuvwy");
}

// The first letter has no vote and is never changed: it may be a capital in any word.
void SettleCase(std::span<char16_t> word) {
  const std::span<char16_t> rest = word.subspan(1);
  int sureCapitals = 0;
  int sureSmall = 0;
  int maybeCapitals = 0;
  int maybeSmall = 0;
  for (const char16_t letter : rest) {
    if (IsCaseAmbiguous(letter)) {
      ++(IsAsciiUpper(letter) ? maybeCapitals : maybeSmall);
    } else {
      ++(IsAsciiUpper(letter) ? sureCapitals : sureSmall);
    }
  }

  // Either way, the sure letters have the wanted case already.
  if (sureCapitals == 0 && (sureSmall > 0 || maybeSmall >= maybeCapitals)) {
    std::ranges::transform(rest, rest.begin(), ToAsciiLower);
  } else if (sureCapitals > 0 && sureSmall == 0 && IsAsciiUpper(word.front())) {
    std::ranges::transform(rest, rest.begin(), ToAsciiUpper);
  }
}

}  // namespace

void CharLM::GramCorrelation(std::span<char16_t> text, const stGlobalParamHcr& param) {
  const bool isEnglish = IsAnyOf(param.LangID, kLangEnglishUs, kLangEnglishUk,
                                 kLangEnglishAustralia, kLangEnglishCanada);
  if (!IsCjk(param.LangID) && !isEnglish) return;
  if ((param.CodeRange & kRangeLetters) != kRangeLetters) return;

  for (auto start = std::ranges::find_if(text, IsAsciiLetter); start != text.end();) {
    const auto end = std::find_if_not(start, text.end(), IsAsciiLetter);
    SettleCase({start, end});
    start = std::find_if(end, text.end(), IsAsciiLetter);
  }
}

}  // namespace HWR
