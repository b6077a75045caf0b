// Measures of small marks, and the ways in which their ink changes hands.
#pragma once

#include "eur/post/char_ink.h"

namespace HWR::eurpost {

inline int PairNum(const HwrCharHyp& character) { return static_cast<int>(Run(character).size()); }
constexpr int Extent(const RectHcr& box) { return std::max(box.Width(), box.Height()); }
constexpr bool Overlap(const RectHcr& a, const RectHcr& b) {
  return a.MinX <= b.MaxX && a.MaxX >= b.MinX && a.MinY <= b.MaxY && a.MaxY >= b.MinY;
}

inline bool IsLeftward(const RunStroke& stroke) { return stroke.Last().x < stroke.First().x; }

// How far the pen moved each way, the run's last pair left out. A pen lift inside the run counts as
// a very long move, so that ink of several strokes passes no test for a short or one-way path.
struct Travel {
  explicit Travel(InkView run);

  bool IsHook() const { return left > 0 && right == 0 && up == 0 && down > 0; }
  bool RunsMainlyDown() const { return down != 0 && !(up > down && right > left); }

  int64_t left = 0;
  int64_t right = 0;
  int64_t up = 0;
  int64_t down = 0;
  int upwardSteps = 0;  // level ones too
};

// Cuts the word's first or last stroke off as a word of its own.
inline bool CutStroke(Sentence& sentence, int word, const RunStroke& stroke, WordEnd end,
                      char16_t code = u'.') {
  return SplitOneWordToTwo(sentence, word, code, stroke.PointNum(), stroke.box, end);
}

// Adds pairs, and their box, to a character. False unless they follow its last run.
bool AppendInk(HwrCharHyp& character, InkView pairs);

// Hands the pairs up to the first pen lift of `mark` to the character whose stroke they finish.
void ReturnFirstStroke(HwrCharHyp& mark, HwrCharHyp& previous);

}  // namespace HWR::eurpost
