// Finds accents by trying every pair of a character's strokes as a mark and its body.
#include <algorithm>

#include "cjk/struct/stroke_geometry.h"

namespace HWR::structural {
namespace {

// The mark ends above the body's top, or only a little below it.
bool EndsAbove(const CharView& c, const StrokeShape& mark, const StrokeShape& body) {
  return 20 * mark.bottom < 20 * body.top + std::min(3 * c.Height(), 160);
}

// A flat mark close over the body may be the bar of a "T", unless it is short and far to the right.
bool StandsFree(const CharView& c, const StrokeShape& mark, const StrokeShape& body) {
  if (mark.Width() <= 2 * mark.Height() && mark.Width() != c.Width())
    return mark.Width() < c.Width();
  return body.top - mark.bottom > std::max(mark.Height(), 5) ||
         (2 * (mark.left - c.left) > c.Width() && 4 * mark.Width() < c.Width());
}

bool IsHigherThroughout(const StrokeShape& mark, const StrokeShape& body) {
  return mark.top < body.top && mark.bottom < body.bottom && mark.endY < body.endY &&
         mark.Height() < 2 * body.Height();
}

bool LooksLikeAccent(const CharView& c, const StrokeShape& mark, const StrokeShape& body) {
  const int drop = mark.top - c.top;
  if (4 * drop >= c.Height()) return false;
  const bool above = EndsAbove(c, mark, body);
  const bool freeAbove = above && StandsFree(c, mark, body) && IsHigherThroughout(mark, body);
  const bool uprightTick = above && mark.Width() < mark.Height() && 10 * drop < c.Height() &&
                           5 * (mark.bottom - c.top) < 2 * c.Height();
  const bool speck = 10 * std::max(mark.Height(), mark.Width()) < std::max(c.Width(), c.Height()) &&
                     5 * drop < c.Height();
  return freeAbove || uprightTick || speck;
}

// A third stroke that reaches down the character makes the mark one of its own bars, as in "E".
bool Blocks(const CharView& c, const StrokeShape& stem, const StrokeShape& mark,
            const StrokeShape& body) {
  const int width = mark.Width();
  const int height = mark.Height();
  const bool tallStem = 4 * (stem.top - c.top) < c.Height() && 3 * c.Height() < 4 * stem.Height() &&
                        stem.top <= mark.top;
  if (stem.mark || c.Width() > 4 * width || 2 * (c.bottom - stem.bottom) >= c.Height() ||
      !(5 * body.Height() < 2 * c.Height() || tallStem)) {
    return false;
  }

  const int depth = mark.bottom - c.top;
  const bool bar = (c.Width() < 2 * width || (c.Width() < 5 * width && 2 * height < width)) &&
                   4 * height < c.Height();
  const bool stemJoins =
      stem.top <= std::min(mark.bottom, body.bottom) + 2 ||
      (stem.bottom < std::max(mark.bottom, body.bottom) && stem.Width() < stem.Height());
  return (bar && stemJoins) || 2 * c.Height() < 5 * depth ||
         (4 * depth > c.Height() && 5 * height < 2 * width && 2 * c.Width() < 5 * width) ||
         (4 * depth < c.Height() && c.Width() < 2 * width && 3 * height < width);
}

void SetMark(const CharView& c, int position, bool mark) {
  const int stroke = c.StrokeNumber(position);
  if (stroke >= 0 && stroke < c.line.StrokeCount()) c.line.struPost[stroke].mark = mark;
}

// False when the stroke at `mark` does not look like an accent at all.
bool TryAsAccent(const CharView& c, int mark, int body) {
  if (!LooksLikeAccent(c, c.StrokeAt(mark), c.StrokeAt(body))) return false;
  for (int other = 0; other < c.strokeNum; ++other) {
    if (other != mark && other != body &&
        Blocks(c, c.StrokeAt(other), c.StrokeAt(mark), c.StrokeAt(body))) {
      return true;
    }
  }
  SetMark(c, mark, true);
  return true;
}

bool IsStackedOn(const StrokeShape& upper, const StrokeShape& lower) {
  return upper.bottom < lower.top && upper.Height() < 2 * lower.Height();
}

bool IsOverFlatStroke(const StrokeShape& upper, const StrokeShape& lower) {
  return upper.bottom < lower.top && 2 * lower.Height() < lower.Width() &&
         upper.left < lower.right && lower.left < upper.right;
}

}  // namespace

Accents IsHatChar(const CharView& c) {
  if (c.strokeNum < 2) return {};
  if (c.strokeNum == 2 &&
      (IsStackedOn(c.stroke1, c.stroke2) || IsStackedOn(c.stroke2, c.stroke1))) {
    return {.count = 1};
  }

  for (int i = 0; i < c.strokeNum; ++i) SetMark(c, i, false);
  for (int i = 0; i < c.strokeNum; ++i) {
    for (int j = i + 1; j < c.strokeNum; ++j) {
      if (!TryAsAccent(c, i, j)) TryAsAccent(c, j, i);
    }
  }

  Accents accents;
  for (int i = 0; i < c.strokeNum; ++i) {
    if (c.StrokeAt(i).mark) accents.positions.push_back(i);
  }
  accents.count = static_cast<int>(accents.positions.size());
  if (accents.count == 2) {
    const StrokeShape& first = c.StrokeAt(accents.positions[0]);
    const StrokeShape& second = c.StrokeAt(accents.positions[1]);
    if (IsOverFlatStroke(first, second) || IsOverFlatStroke(second, first)) accents.count = 1;
  }
  return accents;
}

}  // namespace HWR::structural
