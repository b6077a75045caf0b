/*
 * Each rule adds to one shared list of scores, from which `Placement::Best` reads the winner. Some
 * rules work from geometry alone; others strengthen or spread the votes they find, so their result
 * depends on what has run before. The pen lift, line end and loop rules add nothing while the list
 * is all zero, and the search for a second dot uses the votes to decide how far to look for ink in
 * between. The count that `CrossScore` returns is an input of `LineEndScore`.
 */
#include "eur/frontend/overseg/delayed/insert_scores.h"

#include "core/error.h"
#include "eur/frontend/overseg/delayed/shape_tests.h"

namespace HWR::LatinSeg {
namespace {

// A score of at least this is one that a main rule has given.
constexpr int kFirmScore = 30;

// A cut point shared by two pieces is counted twice, in a total as well as in a part, so shares
// stay comparable.
template <typename Test>
int CountPoints(Pieces pieces, Test test) {
  int count = 0;
  for (const Piece& piece : pieces) {
    for (const Point point : piece.points) count += test(int{point.x});
  }
  return count;
}

// Whether nothing stands between the mark and ordered piece `other`, among the pieces from there to
// the positions that have votes.
bool IsCrossFree(const Placement& place, int other) {
  const RectHcr both = Union(place.box, place.ordered[other].box);
  // With `other` at 4 and votes at 2 and 6, of which 6 has the highest, pieces 2, 3, 5 and 6 are
  // tested. Without votes `Best` gives the last position, and all pieces after `other` are tested.
  int first = 0;
  while (first < other && place.scores[first] == 0) ++first;
  const int last = std::min(std::max(place.Best(), other), place.Last() - 1);
  for (int i = first; i <= last; ++i) {
    if (i != other && CrossBoxInner(place.ordered[i].points, both)) return false;
  }
  return true;
}

// The mark's centre is taken whole here, before it is doubled.
bool IsLoopNear(const Placement& place, const Piece& piece) {
  const int left = place.box.MinX;
  const int reach = place.core >> 1;
  const bool near = InRange(left, piece.box.MinX, piece.box.MaxX) ||
                    std::abs(2 * place.box.CenterX() - DoubleCenterX(piece.box)) >> 1 < reach ||
                    std::abs(piece.box.MinX - left) <= reach ||
                    std::abs(piece.box.MaxX - left) <= reach;
  return piece.PointCount() >= 5 && near && LoopDetection(piece.points);
}

bool LiesOver(const Placement& place, int i) {
  const RectHcr& mark = place.box;
  const RectHcr& box = place.ordered[i].box;
  return !UDStroPos(place.mark, box.MinX, box.MaxX, box.MinY, box.MaxY).down &&
         UDStroPos(place.ordered.subspan(i, 1), mark.MinX, mark.MaxX, mark.MinY, mark.MaxY).down;
}

}  // namespace

int CrossScore(Placement& place) {
  int crossings = 0;
  for (int i = 0; i < place.Last(); ++i) {
    if (CrossBoxInner(place.ordered[i].points, place.box)) place.scores[i] += 50 / ++crossings;
  }
  return crossings;
}

void OverlapScore(Placement& place) {
  const RectHcr& mark = place.box;
  const int total = CountPoints(place.mark, [](int) { return true; });
  int i = FindPiece(place.ordered, [&](const Piece& piece) { return piece.box.MaxX >= mark.MinX; });
  for (; i < place.Last() && place.ordered[i].box.MinX <= mark.MaxX; ++i) {
    const RectHcr& box = place.ordered[i].box;
    // The dividing line lies at 60% of the width: a box from 10 to 30 splits at 22, with 10 to 21
    // on the left.
    const int split = (6 * box.MaxX + 4 * box.MinX) / 10;
    const int left =
        CountPoints(place.mark, [&](int x) { return InRange(x, box.MinX, split - 1); });
    const int right = CountPoints(place.mark, [&](int x) { return InRange(x, split, box.MaxX); });
    const int vote = kFirmScore * (left + right) / total;

    // A mark of several pieces needs a clearer majority: 5 points against 3 pass for a single
    // piece (15 > 13) but not for a group, as 15 < 15 fails.
    const bool mostlyLeft =
        3 * left > 4 * right + 1 && (place.mark.size() < 2 || 5 * right < 3 * left);
    // Where a new stroke begins, 2 points on the left against 3 on the right are enough to stay
    // before it (10 > 9).
    if (mostlyLeft || (i > 0 && !place.IsInsideStroke(i) && 5 * left > 3 * right)) {
      place.scores[i] += vote;
    } else if (place.IsInsideStroke(i + 1) || i + 1 == place.Last()) {
      // Reached only if the next piece continues the stroke or there is none; before the start of
      // another stroke the vote is dropped.
      place.scores[i + 1] += vote;
    }

    // A piece that towers over the mark, mostly on its right, shields those that follow.
    const Pieces piece = place.ordered.subspan(i, 1);
    if (mark.MinY > box.MinY && CountPoints(piece, [&](int x) { return x > mark.CenterX(); }) >
                                    CountPoints(piece, [&](int x) { return x < mark.CenterX(); })) {
      return;
    }
  }
}

void NearestPieceScore(Placement& place) {
  const RectHcr& mark = place.box;
  // Between whole centres, x weighing twice as much as y.
  const auto nearest = std::ranges::min_element(place.ordered, {}, [&](const Piece& piece) {
    return 2 * WholeCenterDistanceX(piece.box, mark) +
           std::abs(piece.box.CenterY() - mark.CenterY());
  });
  const int before = static_cast<int>(nearest - place.ordered.begin());
  const int after = before + 1;
  const bool goesAfter = place.IsTinyMark()
                             ? after == place.Last() || place.IsInsideStroke(after) ||
                                   (mark.CenterY() > nearest->box.CenterY() && !nearest->IsTiny())
                             : (mark.CenterX() > nearest->box.CenterX() && nearest->IsTiny()) ||
                                   8 * nearest->box.Width() > 7 * place.core;
  place.scores[goesAfter ? after : before] += 10;
}

std::optional<int> TwoPointHatScore(Placement& place) {
  // The copy keeps the type and stroke number of the mark's first piece but takes the box of the
  // whole mark, so several pieces are measured as one dot.
  Piece dot = place.mark.front();
  dot.box = place.box;
  if (!dot.IsDot(place.core)) return std::nullopt;

  std::optional<int> partner;
  int nearest = place.core;
  for (int i = 0; i < place.Last(); ++i) {
    const Piece& other = place.ordered[i];
    const int distance = CenterDistanceX(dot.box, other.box);
    if (other.IsDot(place.core) && std::abs(other.strokeIdx - dot.strokeIdx) == 1 &&
        AreaRatio(dot.box, other.box) < 14 && distance < nearest && IsCrossFree(place, i)) {
      partner = i;
      nearest = distance;
    }
  }
  // Centres less than one unit apart give a distance of 0, and the vote then goes one position
  // earlier, but not below 0. The returned index is still that of the partner.
  if (partner) place.scores[nearest > 0 ? *partner : std::max(*partner - 1, 0)] += 130;
  return partner;
}

// The pieces are those in writing order, although the positions are not.
void PenLiftScore(Placement& place) {
  for (int position = 0; position <= place.Last(); ++position) {
    const bool cuts = InRange(position, 1, std::ssize(place.pieces) - 1) &&
                      place.pieces[position].StartsAtEndOf(place.pieces[position - 1]);
    if (place.scores[position] > 0 && !cuts) place.scores[position] += 10;
  }
}

void LineEndScore(Placement& place, int crossings) {
  const RectHcr& first = place.ordered.front().box;
  // For a core of 20 the first piece may be at most 24 high, and the last one, tested below, at
  // most 13.
  if (place.scores.front() >= kFirmScore && 5 * place.core >= 4 * (first.Height() + 1) &&
      std::abs(first.MaxX - place.box.MaxX) < 10 * place.core) {
    place.scores.front() += kFirmScore;
  }
  if (place.scores.back() >= kFirmScore && crossings < 2 &&
      3 * place.ordered.back().box.Height() < 2 * place.core) {
    place.scores.back() += kFirmScore;
  }
}

void LoopScoreLongPoint(Placement& place) {
  for (int position = 0; position <= place.Last(); ++position) {
    // The scores change while they are read: a lone 10 at position 2 with loops near at pieces 1
    // to 3 gives 40, 50 and 40. Position 3 is then no longer weak, so the votes do not spread to
    // 4.
    if (!InRange(place.scores[position], 1, kFirmScore - 1)) continue;
    for (int i = std::max(position - 1, 0); i <= position + 1 && i < place.Last(); ++i) {
      if (IsLoopNear(place, place.ordered[i])) place.scores[i] += 40;
    }
  }
}

void XOverlapScore(Placement& place) {
  if (place.ordered.empty() || place.mark.empty()) return RecordError(kErrMissing, "XOvlpVote");
  const auto voteOf = [&](const Piece& piece) {
    const int narrower = std::min(place.box.Width(), piece.box.Width());
    return DivOrZero(40 * SharedWidth(place.box, piece.box), narrower);
  };
  const auto winner = std::ranges::max_element(place.ordered, {}, voteOf);
  const int vote = voteOf(*winner);
  if (vote == 0) return;

  int position = static_cast<int>(winner - place.ordered.begin());
  const bool over = LiesOver(place, position);
  if (over && place.IsTinyMark()) {
    position += FindPiece(place.ordered.subspan(position + 1), [&](const Piece& next) {
      return !next.IsTiny() || (next.strokeType & kStrokeWrittenBack) != 0 ||
             next.box.CenterX() >= place.box.CenterX();
    });
  }
  // A vote of 36 counts in full when the mark lies over the piece and as 30 otherwise; a vote of
  // 12 counts as 30 either way.
  place.scores[position] += over ? std::max(vote, kFirmScore) : kFirmScore;
}

}  // namespace HWR::LatinSeg
