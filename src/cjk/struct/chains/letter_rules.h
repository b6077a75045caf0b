// The three tables of the letter chain, which run in this order.
#pragma once

#include "cjk/struct/chains/shapes.h"

namespace HWR::structural {

// Characters that are really two, and letter case by size.
extern const std::span<const Rule<>> kLetterSizeRules;
// Letters whose strokes contradict them.
extern const std::span<const Rule<>> kLetterShapeRules;
// Digits, and short strokes that are marks rather than letters.
extern const std::span<const Rule<>> kLetterMarkRules;

inline int PreviousHeight(const CharView& c) { return c.prev ? c.prev->Height() : 0; }

// The first stroke begins at the top of the character before it, or ends at its foot. Without such
// a character, both of its edges count as 0.
inline bool IsLevelWithPreviousTop(const CharView& c) {
  return 20 * (c.stroke1.top - (c.prev ? c.prev->top : 0)) < PreviousHeight(c);
}
inline bool IsLevelWithPreviousFoot(const CharView& c) {
  return 20 * ((c.prev ? c.prev->bottom : 0) - c.stroke1.bottom) < PreviousHeight(c);
}

// Where a mark belongs, or else as flat as a hyphen.
inline bool IsPlacedLikeMark(const CharView& c) {
  return IsLevelWithPreviousTop(c) || IsLevelWithPreviousFoot(c) ||
         (10 * c.Height() < std::min(c.band.Height(), 100) && c.Width() > 3 * c.Height());
}

// A character of that height is too small for a letter: beside the small letters, or, when the line
// has none, beside the character before it.
inline bool IsSizedLikeMark(const CharView& c, int height) {
  const stBseLineHcr& base = c.baseline;
  const StrokeShape& s = c.stroke1;
  if (base.height < 1) return 5 * s.Height() < 3 * PreviousHeight(c);
  const bool offCentre = 5 * std::max(base.bottom - s.bottom, s.top - base.top) > 3 * base.height;
  return base.height > 2 * height || (c.Height() <= base.height && offCentre);
}

}  // namespace HWR::structural
