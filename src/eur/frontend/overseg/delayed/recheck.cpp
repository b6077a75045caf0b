// A mark counts as delayed when any earlier ink reaches further right. Often that is only the rest
// of its own letter, and then the mark may stay where it was written.
#include <optional>

#include "eur/frontend/overseg/delayed/reorder.h"
#include "eur/frontend/overseg/delayed/shape_tests.h"
#include "eur/frontend/overseg/stroke_path.h"

namespace HWR::OverSegForHMM {
namespace {

using namespace LatinSeg;

// Counts pieces, given in writing order, stroke by stroke.
class StrokeTally {
 public:
  bool IsThirdOfItsStroke(const Piece& piece) {
    count_ = piece.strokeIdx == stroke_ ? count_ + 1 : 1;
    stroke_ = piece.strokeIdx;
    return count_ >= 3;
  }

 private:
  int stroke_ = -1;
  int count_ = 0;
};

// The first piece with the high pieces of its stroke that follow it.
int MarkLength(Pieces rest, const stBaselineHcr& zone) {
  return 1 + FindPiece(rest.subspan(1), [&](const Piece& piece) {
           return piece.strokeIdx != rest.front().strokeIdx || piece.box.MaxY >= zone.CoreMiddle();
         });
}

// The right edge of the mark with the letter that it crosses. Nothing when it crosses a whole word.
std::optional<int> OwnReach(const RectHcr& mark, Pieces earlier) {
  StrokeTally tally;
  int reach = mark.MaxX;
  for (const Piece& piece : earlier) {
    if (!TwoStrokeCross(piece.points, mark)) continue;
    if (tally.IsThirdOfItsStroke(piece)) return std::nullopt;
    reach = std::max(mark.MaxX, piece.box.MaxX);
  }
  return reach;
}

// When the mark and the next piece are a pair of dots over the first stroke that goes beyond
// `reach`: the right edge of that stroke.
std::optional<int> StemUnderPair(const RectHcr& mark, const RectHcr& next, Pieces earlier,
                                 int reach, const stBaselineHcr& zone) {
  const RectHcr both = Union(mark, next);
  const int beyond = FindPiece(earlier, [&](const Piece& piece) { return piece.box.MaxX > reach; });
  if (both.MaxY > zone.CoreMiddle() || beyond == std::ssize(earlier)) return std::nullopt;

  const auto found =
      std::ranges::equal_range(earlier, earlier[beyond].strokeIdx, {}, &Piece::strokeIdx);
  const Pieces stem(found.begin(), found.end());
  RectHcr box = BoxAround(stem);
  box.MinX = stem.front().box.MinX;
  box.MaxX = stem.back().box.MaxX;
  const auto crosses = [&](const Piece& piece) {
    return TwoStrokeCross(piece.points, mark) || TwoStrokeCross(piece.points, next);
  };
  const bool isPair = Carries(box, both) && AreaRatio(mark, next) < 20 &&
                      WholeCenterDistanceX(mark, next) <= zone.CoreHeight() / 2 &&
                      std::ranges::none_of(stem, crosses);
  return isPair ? std::optional(box.MaxX) : std::nullopt;
}

// Goes down and bulges to the right of both its ends.
bool IsBowl(const Piece& piece) {
  const Point first = piece.points.front();
  const Point last = piece.points.back();
  return piece.PointCount() > 3 && first.y < last.y && piece.box.MaxX > std::max(first.x, last.x);
}

// The right edge of the earlier ink beyond `reach`, or 0. Nothing when that ink is another letter.
std::optional<int> OverhangEnd(const RectHcr& mark, Pieces earlier, int reach) {
  StrokeTally tally;
  int end = 0;
  for (const Piece& piece : earlier) {
    if (piece.box.MaxX <= reach) continue;
    if (LoopDetection(piece.points) || tally.IsThirdOfItsStroke(piece) ||
        (piece.start > 0 && piece.box.MaxY > mark.MaxY && IsBowl(piece))) {
      return std::nullopt;
    }
    end = std::max(end, piece.box.MaxX);
  }
  return end;
}

// Whether something tall was written right of the mark after the piece that lies under it.
bool HasLetterAfterAnchor(const RectHcr& mark, Pieces earlier, int overhangEnd,
                          const stBaselineHcr& zone) {
  const int found = FindPiece(earlier, [&](const Piece& piece) {
    const RectHcr& box = piece.box;
    return box.MinY > mark.MaxY && box.MinX <= mark.MinX + 9 && box.MaxX + 11 >= mark.MaxX;
  });
  if (found == std::ssize(earlier)) return false;
  const Piece& anchor = earlier[found];
  return std::ranges::any_of(earlier.subspan(found + 1), [&](const Piece& piece) {
    const RectHcr& box = piece.box;
    const bool harmless = 3 * box.Width() <= std::abs(overhangEnd - anchor.box.MaxX) &&
                          box.MinX - anchor.box.MaxX < 11;
    return box.MinX > mark.MaxX && !harmless && box.MinY < zone.CoreMiddle() &&
           (piece.strokeIdx != anchor.strokeIdx ||
            HasTurn(piece.points, 0, LastIndex(piece.points), 90));
  });
}

// How many of the mark's pieces, from its first, were written in order.
size_t PiecesInOrder(Pieces earlier, Pieces mark, Pieces later, const stBaselineHcr& zone) {
  const RectHcr box = BoxAround(mark);
  std::optional<int> reach = OwnReach(box, earlier);
  if (!reach) return 0;
  if (!later.empty()) {
    const RectHcr& next = later.front().box;
    if (const auto stemEnd = StemUnderPair(box, next, earlier, *reach, zone)) {
      if (*stemEnd <= next.MaxX + 11) return 1;
      reach = next.MaxX;
    }
  }
  const auto overhangEnd = OverhangEnd(box, earlier, *reach);
  if (!overhangEnd || HasLetterAfterAnchor(box, earlier, *overhangEnd, zone)) return 0;
  return *overhangEnd - box.MaxX < zone.CoreHeight() ? mark.size() : 0;
}

}  // namespace

void RecheckDelayedPieces(std::span<Piece> pieces, const stBaselineHcr& zone) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i].IsDelayed()) continue;
    const std::span<Piece> mark = pieces.subspan(i, MarkLength(pieces.subspan(i), zone));
    const Pieces later = pieces.subspan(i + mark.size());
    for (Piece& piece : mark.first(PiecesInOrder(pieces.first(i), mark, later, zone))) {
      piece.strokeType &= ~kStrokeDelayedMark;
    }
    i += mark.size() - 1;
  }
}

}  // namespace HWR::OverSegForHMM
