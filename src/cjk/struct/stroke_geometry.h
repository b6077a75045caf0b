// Measures of a character's ink: turning points, dots, its place in the line, and accents. Marks
// take part in the turning counts as if they were points.
#pragma once

#include "cjk/struct/char_view.h"

namespace HWR::structural {

using Axis = uint16_t Point::*;

// Reversals along one axis, of any run of pairs.
int TempInflectionPointCal(InkView pairs, Axis axis);
// Reversals along x of a one-stroke character; 0 for any other.
int InflectionPointCal(const CharView& c);
// Reversals along y: of a one-stroke character, or else of that stroke of the line.
int YInflectionPointCal(const CharView& c, int stroke);

struct TurningPoints {
  int count = 0;
  int first = 0;  // the point of the first of them
};

// Reversals of one stroke along one axis, each more than a fifth of it behind the one before.
TurningPoints CountTurningPoints(Stroke points, Axis axis);

// The first point at height `y`; 0, with error 1 recorded, when there is none.
int FindTopIdx(InkView pairs, int y);

// Whether the points are less than `size` apart both ways. False without a point.
bool IsDotStroke(InkView pairs, int size);
// The character's strokes that are a few points and tiny beside it.
int GetDotNum(const CharView& c);

enum class WritePosition { kUpper = 1, kLower = 2, kMiddle = 3 };
WritePosition GetSymbolWritePosition(const Extent& box, const stWordHgtHcr& band);

struct Accents {
  // 0 without an accent. Two stacked strokes count as one accent, whether they are the character
  // itself (which marks nothing) or its two marks.
  int count = 0;
  std::vector<int> positions;  // of the marked strokes in the character
};

// Finds the accent strokes of a character, and sets `mark` on them in its line. A view that was
// made earlier keeps the old marks in its copies.
Accents IsHatChar(const CharView& c);

}  // namespace HWR::structural
