// Votes on where a mark belongs among the pieces that are already in order. Position p lies before
// ordered piece p, and the last position after them all.
#pragma once

#include <optional>

#include "eur/frontend/overseg/delayed/marks.h"

namespace HWR::LatinSeg {

struct Placement {
  // `ordered` holds copies of some of `pieces`, at least one, and `mark` lies within `pieces`.
  Placement(Pieces allPieces, Pieces orderedPieces, Pieces markPieces, const stBaselineHcr& line)
      : pieces(allPieces),
        ordered(orderedPieces),
        mark(markPieces),
        box(BoxAround(markPieces)),
        zone(line),
        core(line.CoreHeight()),
        scores(orderedPieces.size() + 1) {}

  int Last() const { return static_cast<int>(ordered.size()); }
  // The later one of equals.
  int Best() const {
    return Last() -
           static_cast<int>(std::max_element(scores.rbegin(), scores.rend()) - scores.rbegin());
  }
  bool IsTinyMark() const { return mark.front().IsTiny(); }
  // Whether the ordered pieces on both sides of a position come from one stroke.
  bool IsInsideStroke(int position) const {
    return InRange(position, 1, Last() - 1) &&
           ordered[position - 1].strokeIdx == ordered[position].strokeIdx;
  }

  Pieces pieces;  // in writing order
  Pieces ordered;
  Pieces mark;
  RectHcr box;  // of the mark
  stBaselineHcr zone;
  int core;
  std::vector<int> scores;  // by position
};

// For the pieces that cross the mark, the first most. Returns how many there are.
int CrossScore(Placement& place);
// For the position that the mark's x suggests, read as its kind of accent leans.
void XOrderInsert(Placement& place, const Hat& hat);
// For each piece, by the share of the mark's points that lie over it.
void OverlapScore(Placement& place);
// For the piece whose centre is nearest.
void NearestPieceScore(Placement& place);
// For the other dot of a pair, which it returns.
std::optional<int> TwoPointHatScore(Placement& place);
// For positions with a vote that do not cut a stroke.
void PenLiftScore(Placement& place);
// For a well supported position at an end of the line, beside a low piece.
void LineEndScore(Placement& place, int crossings);
// For loops near the mark, around positions that have only a weak vote.
void LoopScoreLongPoint(Placement& place);
// For the piece that overlaps the mark best in x.
void XOverlapScore(Placement& place);

// Moves votes from inside a letter of several pieces to its end.
void EndStrokeSearch(Placement& place);

// Corrects the winning position where it would part a letter from its lead-in, or swap two dots.
int FixInsertPos(const Placement& place, int position, std::optional<int> partner);

}  // namespace HWR::LatinSeg
