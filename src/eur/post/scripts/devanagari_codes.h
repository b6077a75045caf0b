// The Devanagari letters, and the private codes that the HMM models have for written shapes.
#pragma once

#include <string_view>

#include "core/text.h"

namespace HWR::eurpost {

inline constexpr char16_t kNukta = 0x093C;
inline constexpr char16_t kShortI = 0x093F;
inline constexpr char16_t kVirama = 0x094D;
inline constexpr char16_t kRa = 0x0930;

inline constexpr char16_t kFirstModelCode = 0xAB30;
inline constexpr char16_t kReph = 0xAB9F;           // ra and virama, over the consonant before it
inline constexpr char16_t kLeadingShortI = 0xABA9;  // before its consonants, as it is written
inline constexpr char16_t kLastModelCode = kLeadingShortI;

constexpr bool IsDevanagariCode(char16_t code) {
  return InRange(code, 0x0901, 0x096F) || InRange(code, kFirstModelCode, kLastModelCode);
}

// The consonants that take a nukta, and at the same places the letters that they then are.
inline constexpr std::u16string_view kNuktaBases =
    u"\u0915\u0916\u0917\u091C\u0921\u0922\u0928\u092B\u092F\u0930";
inline constexpr std::u16string_view kNuktaLetters =
    u"\u0958\u0959\u095A\u095B\u095C\u095D\u0929\u095E\u095F\u0931";

// Both leave any other code as it is.
constexpr char16_t WithNukta(char16_t code) {
  return IsIn(code, kNuktaBases) ? kNuktaLetters[kNuktaBases.find(code)] : code;
}
constexpr char16_t WithoutNukta(char16_t code) {
  return IsIn(code, kNuktaLetters) ? kNuktaBases[kNuktaLetters.find(code)] : code;
}

// The ra-conjuncts and half forms whose first consonant takes a nukta.
constexpr bool IsNuktaCluster(char16_t code) {
  return IsIn(code,
              u"\uAB7E\uAB7F\uAB80\uAB85\uAB8A\uAB8B\uAB93\uAB97"
              u"\uAB30\uAB31\uAB32\uAB37\uAB45\uAB49");
}

}  // namespace HWR::eurpost
