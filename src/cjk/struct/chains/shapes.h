// Shapes that many rules of the symbol chains look for.
#pragma once

#include <algorithm>
#include <optional>

#include "cjk/struct/chains/rule_chain.h"
#include "cjk/struct/stroke_geometry.h"

namespace HWR::structural {

// Two strokes of which one lies wholly above the other.
struct Stacked {
  StrokeShape upper;
  StrokeShape lower;
  int lowerPosition;

  int Gap() const { return lower.top - upper.bottom; }
  int TallerHeight() const { return std::max(upper.Height(), lower.Height()); }
};

// Nothing for a character of any other number of strokes.
inline std::optional<Stacked> StackedStrokes(const CharView& c) {
  if (c.strokeNum != 2) return std::nullopt;
  if (c.stroke1.bottom < c.stroke2.top) return Stacked{c.stroke1, c.stroke2, 1};
  if (c.stroke2.bottom < c.stroke1.top) return Stacked{c.stroke2, c.stroke1, 0};
  return std::nullopt;
}

// Two strokes by which of them reaches further down.
struct ByDepth {
  StrokeShape deeper;
  StrokeShape other;
};

inline std::optional<ByDepth> StrokesByDepth(const CharView& c) {
  if (c.strokeNum != 2 || c.stroke1.bottom == c.stroke2.bottom) return std::nullopt;
  return c.stroke1.bottom > c.stroke2.bottom ? ByDepth{c.stroke1, c.stroke2}
                                             : ByDepth{c.stroke2, c.stroke1};
}

// Like "/" and like "\", drawn either way.
constexpr bool Rises(const StrokeShape& s) { return int64_t{Dx(s)} * Dy(s) < 0; }
constexpr bool Falls(const StrokeShape& s) { return int64_t{Dx(s)} * Dy(s) > 0; }

// How far from the sides of its box a stroke's ends are, and how far from its top and bottom.
constexpr int MarginX(const StrokeShape& s) {
  return std::max(std::min(s.startX, s.endX) - s.left, s.right - std::max(s.startX, s.endX));
}
constexpr int MarginY(const StrokeShape& s) {
  return std::max(std::min(s.startY, s.endY) - s.top, s.bottom - std::max(s.startY, s.endY));
}

// Both ends lie within that part of the box from opposite corners.
constexpr bool RunsCornerToCorner(const StrokeShape& s, int parts) {
  return parts * MarginX(s) < s.Width() && parts * MarginY(s) < s.Height();
}

// How far a stroke's ends lie from the top, left, bottom and right of its box.
constexpr int StartDepth(const StrokeShape& s) { return s.startY - s.top; }
constexpr int EndDepth(const StrokeShape& s) { return s.endY - s.top; }
constexpr int StartInset(const StrokeShape& s) { return s.startX - s.left; }
constexpr int EndInset(const StrokeShape& s) { return s.endX - s.left; }
constexpr int StartHeight(const StrokeShape& s) { return s.bottom - s.startY; }
constexpr int EndHeight(const StrokeShape& s) { return s.bottom - s.endY; }
constexpr int EndFromRight(const StrokeShape& s) { return s.right - s.endX; }
constexpr int StartFromRight(const StrokeShape& s) { return s.right - s.startX; }

constexpr int LongerSide(const StrokeShape& s) { return std::max(s.Width(), s.Height()); }

// The pen moves strictly that way (1 or -1) at each of `steps` strides from pair `first`.
inline bool MovesSteadily(const CharView& c, Axis axis, int direction, int first, int steps,
                          int stride = 1) {
  for (int pair = first; pair < first + steps * stride; pair += stride) {
    if (direction * (c.PairAt(pair + stride).*axis - c.PairAt(pair).*axis) <= 0) return false;
  }
  return true;
}

inline bool SetsOffRight(const CharView& c, int steps) {
  return MovesSteadily(c, &Point::x, 1, 0, steps);
}
inline bool SetsOffLeft(const CharView& c, int steps) {
  return MovesSteadily(c, &Point::x, -1, 0, steps);
}
inline int LastPair(const CharView& c) { return c.PairCount() - 3; }
inline int TurnsInY(const CharView& c) { return YInflectionPointCal(c, c.StrokeNumber(0)); }
inline bool HasLoop(const CharView& c, int position) {
  return c.line.NearCrossPoint(c.StrokeNumber(position)) != 0;
}

inline bool AllowsMarks(const CharView& c) {
  return (c.codeRange & (kRangePunctuation | kRangeSymbols)) != 0;
}

// Korean fonts show the won sign in its place, and that is no bar.
inline bool IsKoreanBackslash(const Candidate& c) {
  return c.code == u'\\' && IsKorean(c.language);
}

// The rule, for a candidate that is not the only one; and for a character of one stroke.
template <bool (*kRule)(const Candidate&)>
bool WithRival(const Candidate& c) {
  return c.tpl.Count() >= 2 && kRule(c);
}

template <bool (*kRule)(const Candidate&, const StrokeShape&)>
bool OneStroke(const Candidate& c) {
  return c.IsOneStroke() && kRule(c, c.stroke1);
}

// The rule, for two stacked strokes.
template <bool (*kRule)(const Candidate&, const Stacked&)>
bool TwoStacked(const Candidate& c) {
  const auto strokes = StackedStrokes(c);
  return strokes && kRule(c, *strokes);
}

template <int kFewest>
bool HasStrokes(const Candidate& c) {
  return c.strokeNum >= kFewest;
}

}  // namespace HWR::structural
