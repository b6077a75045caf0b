/*
 * Cuts the strokes of a line into pieces, puts the pieces into a new order and builds the line
 * again from them. The strokes are cut first at the points that survive pruning, and only these
 * pieces are rechecked and reordered. The pruned points are cut afterwards, so they add boundaries
 * without affecting the order. The pieces are views into the strokes of the line, which must
 * therefore stay unchanged until the new line is complete.
 */
#include "eur/frontend/overseg/delayed/delayed_path.h"

#include <algorithm>
#include <set>

#include "core/error.h"
#include "eur/frontend/overseg/delayed/prune.h"
#include "eur/frontend/overseg/delayed/reorder.h"
#include "eur/frontend/overseg/over_segment.h"

namespace HWR::OverSegForHMM {
namespace {

using LatinSeg::kMaxPieces;
using LatinSeg::Piece;
using LatinSeg::Pieces;

// Appends the parts of a piece, cut at each interior point for whose index `cutsAt` holds.
template <typename Test>
void AppendCut(const Piece& whole, Test cutsAt, std::vector<Piece>& pieces) {
  const int last = whole.PointCount() - 1;
  int start = 0;
  const auto appendUpTo = [&](int end) {
    // Neighbouring parts share the point of the cut: ten points cut at 4 give 0 to 4 and 4 to 9.
    pieces.push_back({.points = whole.points.subspan(start, end - start + 1),
                      .strokeType = whole.strokeType,
                      .strokeIdx = whole.strokeIdx,
                      .start = whole.start + start});
    start = end;
  };
  for (int i = 1; i < last; ++i) {
    if (cutsAt(i)) appendUpTo(i);
  }
  appendUpTo(last);
}

bool IsListed(const SegPoints& list, const SegPoint& point) {
  // The binary search needs the list sorted by key.
  return std::ranges::binary_search(list, point.Key(), {}, &SegPoint::Key);
}

std::vector<Piece> SplitStroke(const LineInk& line, const SegPoints& cuts) {
  std::vector<Piece> pieces;
  for (int i = 0; i < line.StrokeCount(); ++i) {
    const LineStroke& stroke = line.strokes[i];
    const Piece whole{.points = stroke.points, .strokeType = stroke.strokeType, .strokeIdx = i};
    AppendCut(
        whole,
        [&](int point) {
          return IsListed(cuts, {i, point});
        },
        pieces);
  }
  return pieces;
}

// Cuts wherever any ink passes through the place of a pruned point.
std::vector<Piece> CutAgain(const LineInk& line, Pieces ordered, const SegPoints& pruned) {
  std::set<std::pair<int, int>> places;
  // Points are compared by their coordinates, so the indices of the pieces do not matter here.
  for (const SegPoint& point : pruned) places.emplace(point.In(line).x, point.In(line).y);
  std::vector<Piece> pieces;
  for (const Piece& piece : ordered) {
    const auto isPruned = [&](int i) {
      return places.contains({piece.points[i].x, piece.points[i].y});
    };
    AppendCut(piece, isPruned, pieces);
  }
  return pieces;
}

// Where a piece starts in its written stroke, of which its own stroke may be just a part.
int PositionInSource(const LineInk& line, const Piece& piece) {
  const LineStroke& stroke = line.strokes[piece.strokeIdx];
  int end = eur::kWholeStroke;
  for (const LineStroke& other : line.strokes) {
    // The nearest later part of the same written stroke marks where this part ends.
    if (other.srcStrokeIdx == stroke.srcStrokeIdx && other.piecePos > stroke.piecePos) {
      end = std::min(end, other.piecePos);
    }
  }
  // The place is interpolated between both ends. A part from 200 to 600 with 20 points puts a
  // piece that starts at point 5 at 200 + 5 * 400 / 20 = 300.
  return stroke.piecePos + piece.start * (end - stroke.piecePos) / stroke.PointCount();
}

LineInk Assemble(const LineInk& line, Pieces pieces, std::vector<int32_t>& segList) {
  LineInk result;
  result.baseline = line.baseline;
  int written = 0;
  bool joined = false;  // to the piece before
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (!joined) {
      LineStroke& begun = result.strokes.emplace_back();
      begun.srcStrokeIdx = line.strokes[piece.strokeIdx].srcStrokeIdx;
      begun.piecePos = PositionInSource(line, piece);
    }
    // Pieces stay in one stroke only if they still follow each other after the reordering;
    // otherwise a new stroke begins.
    joined = i + 1 < pieces.size() && pieces[i + 1].strokeIdx == piece.strokeIdx &&
             pieces[i + 1].StartsAtEndOf(piece);

    // The shared point is left to the next piece, or it would be written twice.
    const Stroke points = piece.points.first(piece.points.size() - (joined ? 1 : 0));
    LineStroke& stroke = result.strokes.back();
    stroke.points.insert(stroke.points.end(), points.begin(), points.end());
    stroke.box.Include(piece.box);
    stroke.strokeType = piece.strokeType;
    written += static_cast<int>(points.size());
    // An entry is the index of the last point written so far, negated when the stroke goes on. Ten
    // points cut at 4 give -3 and then 9, as the first piece writes only 0 to 3.
    segList.push_back(joined ? -(written - 1) : written - 1);
  }
  return result;
}

}  // namespace

int Segment_DelayedStroke(LineInk& line, SegPoints merged, std::vector<int32_t>& segList) {
  const auto tooMany = [] {
    return Fail(kErrMissing, "OverSegForHMM::Segment", kErrTooManyPieces);
  };

  SegPoints kept = merged;
  PruneOverSegments(line, kept);
  SegPoints pruned = std::move(merged);
  // CutAgain cuts all ink at the place of a point, so a stroke end left in this list would also
  // cut other strokes passing there.
  DropStrokeEnds(line, pruned);
  std::erase_if(pruned, [&](const SegPoint& point) { return IsListed(kept, point); });

  std::vector<Piece> pieces = SplitStroke(line, kept);
  if (std::ssize(pieces) > kMaxPieces) return tooMany();
  RecheckDelayedPieces(pieces, line.baseline);
  pieces = CutAgain(line, ReorderStroke(pieces, line.baseline), pruned);
  // The second cutting can only add pieces, so the limit is checked again.
  if (std::ssize(pieces) > kMaxPieces) return tooMany();

  LineInk result = Assemble(line, pieces, segList);
  // On this failure the line still has its old ink, but the segment list has already been
  // extended.
  if (result.PairCount() > kMaxInkPairs) return tooMany();
  line = std::move(result);
  return kOk;
}

}  // namespace HWR::OverSegForHMM
