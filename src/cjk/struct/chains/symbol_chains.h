// The chains that tell look-alike marks, digits and Latin letters apart. All languages share them.
#pragma once

#include "cjk/struct/struct_line.h"

namespace HWR::structural {

// Commas, full stops, apostrophes and dashes.
void ComSymPost(const StructChar& character);
// Those, then brackets, bars and the other symbols.
void SpecSymPost(const StructChar& character);
// Digits against the letters that look like them.
void NumPost(const StructChar& character);
// Letters, digits and marks by their shapes. It may split the character, and then moves charIdx.
void CharComSymPost(const StructChar& character);
// Accented letters by the shape of the accent; `hatKind` is the count that IsHatChar found.
void HatPostProc(const StructChar& character, int hatKind);

// The chains that the request's code range selects. Letters come second, and not in Japanese.
void RunMarkAndDigitChains(const StructChar& character);
void RunLetterChain(const StructChar& character);

}  // namespace HWR::structural
