// A stroke's short first and last pieces are lead-ins and tails. A vote for a position between them
// and the rest of the stroke is moved outward, so that the mark does not split a letter.
#include "eur/frontend/overseg/delayed/insert_scores.h"
#include "eur/frontend/overseg/delayed/shape_tests.h"

namespace HWR::LatinSeg {
namespace {

// An ordered piece among the pieces of its stroke.
struct Run {
  Pieces pieces;
  int index;

  int Following() const { return static_cast<int>(pieces.size()) - 1 - index; }
  bool InSecondHalf() const { return index > Following(); }
};

Run RunAround(Pieces pieces, const Piece& ordered) {
  const auto found = std::ranges::equal_range(pieces, ordered.strokeIdx, {}, &Piece::strokeIdx);
  const Pieces run(found.begin(), found.end());
  return {run, FindPiece(run, [&](const Piece& piece) { return piece.IsCopyOf(ordered); })};
}

// A long stroke that ends in low pieces has a tail of two.
int TailLength(Pieces run, int core) {
  const auto isTall = [&](const Piece& piece) { return 8 * piece.box.Height() >= 5 * core; };
  return run.size() > 6 && std::ranges::count_if(run.last(3), isTall) < 2 ? 2 : 1;
}

// The tail that starts at the piece or the lead-in before it, as far as the mark covers it in x.
std::optional<RectHcr> NarrowEnd(const Placement& place, const Run& run) {
  const bool atEnd =
      run.InSecondHalf() ? run.Following() < TailLength(run.pieces, place.core) : run.index == 1;
  if (!atEnd) return std::nullopt;
  RectHcr box = run.InSecondHalf() ? BoxAround(run.pieces.subspan(run.index)) : run.pieces[0].box;
  box.MinX = std::max(box.MinX, place.box.MinX);
  box.MaxX = std::min(box.MaxX, place.box.MaxX);
  if (2 * (box.Width() + 2) > 3 * place.core) return std::nullopt;
  return box;
}

// The best voted position that only slight pieces of the same stroke part from `from`.
std::optional<int> FindTarget(const Placement& place, int from, const Run& run) {
  const Piece& own = place.ordered[from];
  const bool ownIsSlight = own.PointCount() <= 11 && 4 * own.box.Height() < 3 * place.core;
  const int first = std::max(from - (run.InSecondHalf() ? 1 : 3), 0);
  const int last = run.InSecondHalf() && ownIsSlight ? std::min(from + 4, place.Last() - 1) : from;

  std::optional<int> target;
  int best = 1;
  for (int i = first; i <= last; ++i) {
    if (i == from) continue;
    const Piece& piece = place.ordered[i];
    const bool slight = piece.strokeIdx == own.strokeIdx && piece.PointCount() <= 11 &&
                        3 * piece.box.Height() <= 2 * place.core;
    if ((slight || i > from) && place.scores[i] >= best) {
      target = i;
      best = place.scores[i];
    }
    if (!slight && i > from) break;
  }
  return target;
}

// The position on the other side of the lead-in or tail, when that is slight.
std::optional<int> FindNeighbour(const Placement& place, int from, const Run& run,
                                 const RectHcr& end) {
  const Piece& passed = place.ordered[run.InSecondHalf() ? from : from - 1];
  if (passed.PointCount() > 10) return std::nullopt;
  const bool upright = end.Width() < 3 || IsDownStroke(passed.points);
  const bool slight = upright || 4 * end.Height() < 3 * place.core;

  if (run.InSecondHalf()) return slight ? std::optional(from + 1) : std::nullopt;
  const bool moves = run.Following() == 1
                         ? upright || 3 * end.Height() < 2 * place.core
                         : slight && end.Width() < place.core && place.IsInsideStroke(from);
  return moves ? std::optional(from - 1) : std::nullopt;
}

std::optional<int> Destination(const Placement& place, int from, const Run& run) {
  const auto end = NarrowEnd(place, run);
  if (!end) return std::nullopt;
  const auto target = FindTarget(place, from, run);
  if (target && place.scores[*target] >= place.scores[from] - 40) {
    if (!place.IsTinyMark()) return target;
    if (end->Width() < place.core) {
      const auto crossing = FindCrossStroke(place.ordered, place.ordered[*target].box);
      return crossing && *crossing != *target ? *target + 1 : *target;
    }
  }
  return FindNeighbour(place, from, run, *end);
}

// At most 60, unless no third position competes.
void MoveScore(std::vector<int>& scores, int from, int to) {
  bool contested = false;
  for (int i = 0; i < std::ssize(scores); ++i) contested |= i != from && i != to && scores[i] > 0;
  const int amount = contested ? std::min(scores[from], 60) : scores[from];
  scores[from] -= amount;
  scores[to] += amount;
}

}  // namespace

void EndStrokeSearch(Placement& place) {
  const int highest = place.scores[place.Best()];
  for (int position = 0; position < place.Last(); ++position) {
    int& score = place.scores[position];
    if (score <= 0) continue;
    const Run run = RunAround(place.pieces, place.ordered[position]);
    if (position == 0 || run.index == 0) {
      if (score == highest) score += 10;
    } else if (const auto destination = Destination(place, position, run)) {
      MoveScore(place.scores, position, *destination);
    }
  }
}

}  // namespace HWR::LatinSeg
