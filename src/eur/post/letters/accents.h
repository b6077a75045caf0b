// Reads a small stroke as an accent, and puts it on a vowel.
#pragma once

#include "eur/post/char_ink.h"

namespace HWR::eurpost {

enum class Accent { kNone, kGrave, kAcute, kCircumflex, kTilde };

Accent AccentShapeOfStroke(Stroke stroke);

// The letter with that accent, or `code` where the language has no such letter.
char16_t ApplyAccentByLanguage(int language, char16_t code, Accent accent);

bool IsAccentedLetterByLang(int language, char16_t code);

// Gives a vowel the accent that the decoder tied to the character after it.
void ClaimAccentsFromNext(Sentence& sentence, int language, InkView points);

}  // namespace HWR::eurpost
