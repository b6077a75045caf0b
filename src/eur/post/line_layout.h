// Puts the text lines of a request into one row, and finds the lines that a sentence is written on.
#pragma once

#include <span>
#include <vector>

#include "eur/common/request.h"
#include "eur/post/sentence.h"

namespace HWR::eurpost {

// The distance between two lines in the row. The spacing passes take any gap of exactly this width
// for a line boundary.
inline constexpr int kLineGap = 128;

// Negative when they overlap.
inline int Gap(const HwrCharHyp& left, const HwrCharHyp& right) {
  return right.box.MinX - left.box.MaxX;
}
inline bool ShareLine(const HwrCharHyp& left, const HwrCharHyp& right) {
  return Gap(left, right) < kLineGap;
}

// By decoded line: the pair index behind its last stroke end.
std::vector<int> FindLineEnds(const stGlobalInfoEurHcr& info);

// Gives each word the line on which its last character ends.
void AssignTextLines(Sentence& sentence, InkView points, std::span<const int> lineEnds);

// Moves the points, and the boxes of what was set aside, so that the lines follow each other in
// reading direction with their mean heights level.
void LayLinesSideBySide(stGlobalInfoEurHcr& info, std::span<const int> lineEnds);

// The box of the sentence, and its core zone as its letters show it.
stBaselineHcr BuildLineBaseline(int language, const Sentence& sentence);

}  // namespace HWR::eurpost
