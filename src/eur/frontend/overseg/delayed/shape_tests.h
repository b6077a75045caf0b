// Geometric tests that tell marks from letters.
#pragma once

#include <optional>

#include "eur/common/line_ink.h"
#include "eur/frontend/overseg/delayed/piece.h"

namespace HWR::LatinSeg {

// Watches for the pen to pass from one side of a box's middle height to the other within two
// points, while it is inside the box in x.
class MidLineWatch {
 public:
  // The margin widens the box on both sides; a negative one narrows it.
  MidLineWatch(const RectHcr& box, int margin)
      : left_(box.MinX - margin), right_(box.MaxX + margin), middle_(box.CenterY()) {}

  // Points of strokes seen before still count, by their index in their own stroke.
  bool Crosses(Stroke stroke);
  void Forget() { above_ = below_ = kNever; }

 private:
  static constexpr int kNever = -1;

  int left_;
  int right_;
  int middle_;
  int above_ = kNever;
  int below_ = kNever;
};

// With the box widened, and narrowed, by an eighth on each side.
bool TwoStrokeCross(Stroke stroke, const RectHcr& box);
bool CrossBoxInner(Stroke stroke, const RectHcr& box);

// The first piece that crosses the inner box, looking no further than a piece right of it.
std::optional<int> FindCrossStroke(Pieces ordered, const RectHcr& box);

// Whether the stroke comes back within 5 of a point at least three steps earlier.
bool LoopDetection(Stroke stroke);

// Whether three quarters of the stroke go down without a break, before it turns left.
bool IsDownStroke(Stroke stroke);

struct Sides {
  bool up = false;
  bool down = false;
};

// The sides of the middle between two heights on which the pieces have ink from `left` to `right`.
Sides UDStroPos(Pieces pieces, int left, int right, int top, int bottom);

// Whether strokes `i` and `i + 1` are two dots over an earlier stroke.
bool TwoPointDetc(const eur::LineInk& line, int i);

// For a stroke that was written back, its overlap in x with the first other stroke that has one;
// else 0. Nothing when there is no such stroke `i`.
std::optional<int> IsStrOvlp(const eur::LineInk& line, int i);

// The length that two boxes share in x; 0 when they are apart.
int SharedWidth(const RectHcr& a, const RectHcr& b);

}  // namespace HWR::LatinSeg
