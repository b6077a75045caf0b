// A character as the rules see it: its box, its strokes, its neighbours and its line. y grows
// downward, and widths and heights run between the edges.
#pragma once

#include <cstdlib>
#include <optional>

#include "cjk/struct/struct_line.h"
#include "core/text.h"

namespace HWR::structural {

struct Extent {
  explicit constexpr Extent(const RectHcr& box)
      : left(box.MinX), right(box.MaxX), top(box.MinY), bottom(box.MaxY) {}

  int left;
  int right;
  int top;
  int bottom;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
};

struct Neighbour : Extent {
  char16_t code;  // its best candidate
};

// Where a stroke ends, seen from where it starts.
constexpr int Dx(const StrokeShape& stroke) { return stroke.endX - stroke.startX; }
constexpr int Dy(const StrokeShape& stroke) { return stroke.endY - stroke.startY; }

// Everything but the references is as it was when the view was made.
struct CharView : Extent {
  // Of `character.tpl`, with the neighbours of `character.charIdx`.
  explicit CharView(const StructChar& character);

  StructLine& line;
  stWordPathHcr& path;
  stTemplateInfoHcr& tpl;
  InkView ink;
  int maxStrokeLen;

  int index;
  int lineCharNum;
  std::optional<Neighbour> prev;
  std::optional<Neighbour> next;

  int strokeNum;
  StrokeShape stroke1;
  StrokeShape stroke2;
  StrokeShape strokeLast;

  stWordHgtHcr band;  // all strokes of the line
  stBseLineHcr baseline;
  int language;
  uint16_t codeRange;
  int unit;
  int areaWidth;
  int areaHeight;

  // The character's strokes count from 0. One that it does not have has number -1 and is all zeros.
  int StrokeNumber(int position) const {
    return position >= 0 && position < strokeNum ? tpl.strokes[position] : -1;
  }
  const StrokeShape& StrokeAt(int position) const { return line.StrokeAt(StrokeNumber(position)); }
  bool StrokesCross(int a, int b) const {
    return line.CalCrossPoint(StrokeNumber(a), StrokeNumber(b));
  }
  bool CrossesItself(int position) const { return StrokesCross(position, position); }

  // Marks count as pairs. Outside the ink a pair is (0, 0).
  int PairCount() const { return static_cast<int>(ink.size()); }
  Point PairAt(int pair) const { return pair >= 0 && pair < PairCount() ? ink[pair] : Point{}; }
  Point LastPoint() const { return PairAt(PairCount() - 3); }

  bool IsOneStroke() const { return strokeNum == 1; }
  bool IsAloneInPath() const { return lineCharNum == 1; }
  // The line has ink that is not this character's.
  bool HasOtherInk() const { return PairCount() < line.PairCount(); }
  bool IsOnlyStrokeOfLine() const { return strokeNum == 1 && line.StrokeCount() == 1; }

  // The best candidate of the character that many places away; 0 outside the path.
  char16_t CodeBeside(int offset) const {
    const stTemplateInfoHcr* slot = path.SlotAt(index + offset);
    return slot != nullptr ? slot->Best() : u'\0';
  }
  bool AnyNeighbour(auto test) const { return (prev && test(*prev)) || (next && test(*next)); }
};

}  // namespace HWR::structural
