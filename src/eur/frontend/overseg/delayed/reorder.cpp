/*
 * Moves delayed marks from where they were written to where they belong in the reading order.
 * ReorderStroke starts from a copy without the delayed pieces, then walks the written pieces and
 * inserts one mark after another, so a later mark is placed against a list that already holds the
 * earlier ones. For a mark that is not a loose end, BestPosition runs the scoring rules on one
 * shared Placement and FixInsertPos settles the result.
 */
#include "eur/frontend/overseg/delayed/reorder.h"

#include <functional>
#include <iterator>

#include "eur/frontend/overseg/delayed/insert_scores.h"
#include "eur/frontend/overseg/delayed/shape_tests.h"

namespace HWR::OverSegForHMM {
namespace {

using namespace LatinSeg;

bool IsCrossedByInk(const RectHcr& box, Pieces ordered) {
  // Narrowed by a tenth on each side. The watch is kept from piece to piece, so a crossing split
  // between two of them still counts, until a piece left of the box clears it.
  MidLineWatch watch(box, -box.Width() / 10);
  for (const Piece& piece : ordered) {
    if (piece.box.MinX > box.MaxX) break;
    if (piece.box.MaxX < box.MinX) {
      watch.Forget();
    } else if (watch.Crosses(piece.points)) {
      return true;
    }
  }
  return false;
}

// The last piece of a mark's stroke stays with the piece before it, unless it crosses a letter.
bool IsLooseEnd(Pieces pieces, Pieces ordered, int i, const RectHcr& box) {
  const int stroke = pieces[i].strokeIdx;
  return i > 0 && pieces[i - 1].strokeIdx == stroke && pieces[i - 1].IsDelayed() &&
         (i + 1 == std::ssize(pieces) || pieces[i + 1].strokeIdx != stroke) &&
         !IsCrossedByInk(box, ordered.first(i));
}

int BestPosition(Pieces pieces, Pieces ordered, Pieces mark, const stBaselineHcr& zone) {
  if (ordered.empty()) return 0;
  Placement place(pieces, ordered, mark, zone);
  const int crossings = CrossScore(place);
  XOrderInsert(place, crossings == 0 ? ClassifyHat(mark, zone) : Hat{});
  if (crossings == 0) OverlapScore(place);
  NearestPieceScore(place);
  const std::optional<int> partner = TwoPointHatScore(place);
  PenLiftScore(place);
  LineEndScore(place, crossings);
  EndStrokeSearch(place);
  return FixInsertPos(place, place.Best(), partner);
}

bool RunsLeftward(Pieces mark) {
  const int first = mark.front().box.CenterX();
  int balance = 0;
  for (const Piece& piece : mark) {
    balance += (piece.box.CenterX() < first) - (piece.box.CenterX() > first);
  }
  // A tie counts as leftward, which changes nothing for a single piece. Centres 50, 40, 30 give 2,
  // so the mark goes in as 30, 40, 50.
  return balance >= 0;
}

// A mark goes in from left to right, whichever way it was written.
void InsertStroInfo(std::vector<Piece>& ordered, Pieces mark, int position) {
  const auto first = ordered.insert(ordered.begin() + position, mark.begin(), mark.end());
  if (RunsLeftward(mark)) std::reverse(first, first + std::ssize(mark));
}

}  // namespace

std::vector<Piece> ReorderStroke(Pieces pieces, const stBaselineHcr& zone) {
  std::vector<Piece> ordered;
  std::ranges::copy_if(pieces, std::back_inserter(ordered), std::not_fn(&Piece::IsDelayed));

  for (int i = 0; i < std::ssize(pieces); ++i) {
    if (!pieces[i].IsDelayed()) continue;
    const Pieces mark = pieces.subspan(i, SuccPointDetec(pieces, ordered, zone, i));
    if (IsLooseEnd(pieces, ordered, i, BoxAround(mark))) {
      // The previous piece is delayed and came earlier in the walk, so it is already in the list,
      // but seldom at index i - 1, hence the search.
      const auto isPrevious = [&](const Piece& piece) { return piece.IsCopyOf(pieces[i - 1]); };
      // Only one piece goes in and `i` is not moved on, so what follows it in the mark gets its
      // own turn.
      InsertStroInfo(ordered, mark.first(1), FindPiece(ordered, isPrevious) + 1);
    } else {
      InsertStroInfo(ordered, mark, BestPosition(pieces, ordered, mark, zone));
      i += static_cast<int>(mark.size()) - 1;
    }
  }
  return ordered;
}

}  // namespace HWR::OverSegForHMM
