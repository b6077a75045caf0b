// The steps that the Chinese and the Japanese and Korean chain share. A chain runs when the code
// range allows several classes, whose look-alikes must be told apart.
#pragma once

#include "scr/rules/shared_rules.h"

namespace HWR::scr {

void ReadLowDashAsUnderscore(const Character& c);
// 'o' and '0', '1' and '7', small letters and capitals.
void OrderDigitsAndCases(const Character& c);
void OrderByLongestStroke(const Character& c);
void OrderByAspect(const Character& c);
// `neverHigh` and `neverLow` are the marks that are not written in those parts of the area.
void OrderByPosition(const Character& c, CodeSet neverHigh, CodeSet neverLow);
// When one of `dotted` is the best: 'i' has its dot on top, '!' and '?' below.
void OrderByDotStroke(const Character& c, CodeSet dotted);
// 'l' and '1', 'N' and '~', '6' and 'c'.
void OrderByTail(const Character& c);
// A 'z' of two strokes that do not meet is one of `twoBars`; a 'v' without a rise is a slash.
void OrderBarsAndSlashes(const Character& c, CodeSet twoBars);
// Colons, dashes and slashes; the last step that both chains take.
void OrderSimpleMarks(const Character& c);

}  // namespace HWR::scr
