// The regular expressions that propose entities.
//
// They read handwriting, so they accept look-alikes: "o" and "O" for 0, "l" and parentheses for 1,
// "c", "C" and "<" for "(", ">" for ")", "t" and "T" for "+", "x" and "X" for "×", "_" for "-",
// "i" for ":", "l" and "|" for "/". The first alternative that leads to a match wins, so their
// order is behaviour.
#pragma once

#include <string>

#include "hca/regex.h"
#include "hca/text.h"

namespace HCA {

// The dash stands last so that the text can be put into a character class.
inline constexpr Text OperatorChars = u"+*×÷xXtT_-";

struct Pattern {
  explicit Pattern(const std::u16string& source) : text(source), regex(source) {}

  std::u16string text;
  Regex regex;
};

// Each is compiled once for the process, on first use.
const Pattern& FormulaWithEqualsPattern();
const Pattern& GeneralFormulaPattern();  // the final "=" is optional
const Pattern& AbbreviationPattern();    // no search uses it
const Pattern& PhoneNumberPattern();
const Pattern& UrlPattern();
const Pattern& EmailPattern();

}  // namespace HCA
