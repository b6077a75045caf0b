// Corrects a gap for what stands on its two sides. A larger result speaks for a space.
#pragma once

#include <string_view>

#include "eur/post/line_layout.h"

namespace HWR::eurpost {

// For a gap inside a word.
int ScaleGapByLanguage(int gap, char16_t previous, char16_t current, int language);

// A gap between two words, neither of which is empty.
struct WordGap {
  int width = 0;
  std::u16string_view left;
  std::u16string_view right;
  std::u16string_view next{};  // the word behind `right`, if there is one
  int previousWidth = kLineGap;
  int nextWidth = kLineGap;
};

// `unseparated` says that the gaps of the ink do not fall into narrow and wide ones.
int AdjustGapByPunctuation(const WordGap& gap, int language, bool unseparated);

}  // namespace HWR::eurpost
