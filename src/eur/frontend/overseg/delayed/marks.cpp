/*
 * Finds how many pieces from a given one on belong together, and reads from such a run whether it
 * leans one way, arches or does neither. Runs are followed in writing order, while the ordered
 * pieces serve to find the ink that the parts cross. The number of pieces and the pen lifts
 * between them decide which shape test applies. Y grows downward, so a peak is the point with the
 * smallest y.
 */
#include "eur/frontend/overseg/delayed/marks.h"

#include <functional>

#include "eur/frontend/overseg/delayed/shape_tests.h"

namespace HWR::LatinSeg {
namespace {

// Clear to the left of the dot, and of a quite different width. Widths run from edge to edge, so a
// single point has none.
bool IsStrayBeside(const RectHcr& dot, const RectHcr& other) {
  // Equal widths never make a stray. A single point that lies a unit to the left of a dot of width
  // 1 is one already, as 1 > 0 and 1 / 2 is 0.
  const int wider = std::max(dot.Width(), other.Width());
  const int narrower = std::min(dot.Width(), other.Width());
  return wider > 6 * narrower && dot.MinX - other.MaxX > wider / 2;
}

// The dots that follow a dot with no letter standing between them.
int SuccPointDetec_ShortPointStroke(const Piece& dot, Pieces following, Pieces ordered, int core) {
  int count = 0;
  for (const Piece& next : following) {
    // Distances run from the first dot, not from the previous one, so a long row ends once a dot's
    // centre is more than a core height away.
    if (CenterDistanceX(dot.box, next.box) > core || !next.IsDelayed() || !next.IsDot(core) ||
        AreaRatio(dot.box, next.box) > 14 || FindCrossStroke(ordered, Union(dot.box, next.box))) {
      break;
    }
    if (!IsStrayBeside(dot.box, next.box)) ++count;
  }
  return count;
}

// Whether two pieces of a bar cross different stems that are joined only below the bar. The ink
// between the stems is looked up in writing order, by their positions in the ordered list.
bool CrossDifferentLetters(const Piece& previous, const Piece& next, Pieces pieces,
                           Pieces ordered) {
  const auto stem = FindCrossStroke(ordered, previous.box);
  const auto nextStem = FindCrossStroke(ordered, next.box);
  if (!stem || !nextStem || *stem == *nextStem) return false;
  const auto [low, high] = std::minmax(*stem, *nextStem);
  // Stems 3 and 6 are joined by pieces 4 and 5, whose common centre counts. Stems 3 and 4 have
  // nothing between them, so the point where 4 starts is used.
  const int joinY = high - low == 1 ? pieces[high].points.front().y
                                    : BoxAround(pieces.subspan(low + 1, high - low - 1)).CenterY();
  return joinY > Union(previous.box, next.box).CenterY() &&
         std::abs(next.box.MinY - ordered[*nextStem].box.MinY) > 2;
}

struct Extent {
  int size = 1;
  bool closed = false;  // nothing else may join
};

// The high pieces that are connected to piece `i`.
Extent SuccPointDetec_AboveCenterLine(Pieces pieces, Pieces ordered, int i, int centreLine) {
  int end = i + 1;
  for (; end < std::ssize(pieces); ++end) {
    const Piece& next = pieces[end];
    // This test comes first, so even a piece that is not connected or not high can close the mark.
    // Closed at size 1, it also bars the search for a circumflex.
    if (CrossDifferentLetters(pieces[end - 1], next, pieces, ordered)) return {end - i, true};
    if (!next.StartsAtEndOf(pieces[end - 1]) || next.box.MaxY >= centreLine || !next.IsDelayed()) {
      break;
    }
  }
  return {end - i, false};
}

Point PeakOf(Stroke points) { return std::ranges::min(points, {}, &Point::y); }

bool EndsAtBothSides(const Piece& piece) {
  const auto [left, right] = std::minmax(piece.points.front().x, piece.points.back().x);
  return left - piece.box.MinX <= 4 && piece.box.MaxX - right <= 4;
}

// How much higher or lower a mark ends than it starts.
int EndGap(Pieces mark) {
  return std::abs(mark.front().points.front().y - mark.back().points.back().y);
}

Hat SinglePieceHat(Pieces mark, const stBaselineHcr& zone) {
  const Piece& piece = mark.front();
  const RectHcr& box = piece.box;
  if (box.MaxY < zone.CoreMiddle() && box.Height() >= 3 && EndsAtBothSides(piece)) {
    // A lean of 0 passes too. A backslash must be larger to count, so a short one goes on to the
    // arch test below.
    if (piece.PointCount() >= 4 && piece.Size() >= 5 && !piece.IsBackslash()) {
      return {Hat::kLeftSlant};
    }
    if (piece.PointCount() > 4 && piece.Size() >= 9 && piece.IsBackslash()) {
      return {Hat::kRightSlant};
    }
  }
  const Point peak = PeakOf(piece.points);
  const bool arched = box.Height() > zone.CoreHeight() / 4 && piece.PointCount() > 4 &&
                      box.Width() >= 9 && box.MinY < zone.upperLine &&
                      2 * std::abs(peak.x - box.CenterX()) < box.Width() / 4 &&
                      EndGap(mark) <= box.Height() / 2;
  return arched ? Hat{Hat::kArch, peak} : Hat{};
}

Hat TwoStrokeHat(Pieces mark, const stBaselineHcr& zone) {
  const Piece& up = mark[0];
  const Piece& down = mark[1];
  // The lean of a stroke does not depend on which end was written first, but the order of the two
  // does matter: the slash has to come before the backslash.
  const bool arched = up.IsSlash() && down.IsBackslash() && up.Size() >= 5 && down.Size() >= 5 &&
                      EndGap(mark) <= std::max(up.box.Height(), down.box.Height()) / 2 &&
                      WholeCenterDistanceX(up.box, down.box) < zone.CoreHeight() / 4;
  if (!arched) return {};
  return {Hat::kArch, PeakOf(down.box.MinY < up.box.MinY ? down.points : up.points)};
}

Hat ConnectedHat(Pieces mark, const stBaselineHcr& zone) {
  int points = 0;
  int width = 0;
  for (const Piece& piece : mark) {
    points += piece.PointCount();
    width += piece.box.Width();
  }
  // A level or upright piece fits either slant.
  if (points >= 4 && width >= 5 && std::ranges::none_of(mark, &Piece::IsBackslash)) {
    return {Hat::kLeftSlant};
  }
  if (points <= 4 || width <= 8) return {};
  // At least one backslash is certain here, since enough points and width without one have already
  // returned. If there is a slash as well, only an arch is left.
  if (std::ranges::none_of(mark, &Piece::IsSlash)) return {Hat::kRightSlant};
  const int bottom = BoxAround(mark).MaxY;
  const bool arched =
      bottom > zone.CoreHeight() / 4 && zone.upperLine > 0 && EndGap(mark) <= bottom / 2;
  return {arched ? Hat::kArch : Hat::kNone};
}

}  // namespace

int SuccPointDetec(Pieces pieces, Pieces ordered, const stBaselineHcr& zone, int i) {
  const Piece& first = pieces[i];
  const Pieces following = pieces.subspan(i + 1);
  const int core = zone.CoreHeight();
  Extent extent;
  if (first.IsDot(core)) {
    extent.size += SuccPointDetec_ShortPointStroke(first, following, ordered, core);
  } else if (first.box.MaxY < zone.CoreMiddle()) {
    extent = SuccPointDetec_AboveCenterLine(pieces, ordered, i, zone.CoreMiddle());
  }
  if (extent.closed || extent.size > 1 || first.Size() <= 4 || !first.IsSlash()) return extent.size;

  const auto endsCircumflex = [&](const Piece& next) {
    return next.Size() >= 5 && next.IsDelayed() && next.IsBackslash() &&
           CenterDistanceX(first.box, next.box) < core >> 2;
  };
  // Negating the test makes the first failure end the run, and its index is the number of pieces
  // that passed: a failure at 0 leaves a mark of 1.
  return 1 + FindPiece(following, std::not_fn(endsCircumflex));
}

Hat ClassifyHat(Pieces mark, const stBaselineHcr& zone) {
  if (mark.size() == 1) return SinglePieceHat(mark, zone);
  const auto penLifts = [](const Piece& a, const Piece& b) { return !b.StartsAtEndOf(a); };
  if (std::ranges::adjacent_find(mark, penLifts) == mark.end()) return ConnectedHat(mark, zone);
  // Three or more pieces with a pen lift among them get no kind.
  return mark.size() == 2 ? TwoStrokeHat(mark, zone) : Hat{};
}

}  // namespace HWR::LatinSeg
