// The ink of one European line while it is being prepared for the decoder.
#pragma once

#include <cstdint>
#include <vector>

#include "core/cursive_line.h"
#include "core/ink.h"

namespace HWR::eur {

// Places within a written stroke are counted in this many shares of it.
inline constexpr int kWholeStroke = 1024;

// A stroke with its record. The two move together when strokes are reordered, split or removed.
struct LineStroke {
  std::vector<Point> points;  // never empty, and without marks
  // As of the last LineInk::Measure. Steps that move points leave it alone, and the rules that run
  // after them were tuned on the unmoved boxes.
  RectHcr box;
  uint16_t strokeType = 0;   // the kStroke... bits
  int32_t srcStrokeIdx = 0;  // the written stroke of the line that it comes from
  int32_t piecePos = 0;      // where it starts in that stroke, out of kWholeStroke

  int PointCount() const { return static_cast<int>(points.size()); }
  // Whether any of the bits is set.
  bool Has(uint16_t bits) const { return (strokeType & bits) != 0; }
};

struct LineInk {
  std::vector<LineStroke> strokes;  // in the current stroke order
  stBaselineHcr baseline;

  // Numbers and measures the strokes. An empty stroke takes a number but is left out.
  static LineInk FromPairs(InkView pairs);

  int StrokeCount() const { return static_cast<int>(strokes.size()); }
  // The length of Pairs().
  int PairCount() const;
  // The box of the points as they are now.
  RectHcr Bounds() const;

  // Renews every stroke's box; types and sources stay.
  void Measure();
  // Takes a stroke out and puts it in again so that it ends up at position `to`.
  void MoveStroke(int from, int to);

  // The marked form, and the records that index it; strokeIdx is the place in `strokes`.
  StrokePointList Pairs() const;
  std::vector<stCursiveStrokeHcr> Records() const;
};

}  // namespace HWR::eur
