/*
 * Carries the ink of each character from the normalised points back to the written ones. The runs
 * of the records are first located in the pieces and turned into shares of the source strokes; the
 * shares are then matched to written points by the length along the stroke, and the records are
 * rewritten with the runs found. The shares must be taken before the rewrite, which discards the
 * old runs.
 */
#include "eur/recog/char_ranges.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "core/error.h"
#include "core/hwr_math.h"
#include "eur/common/line_ink.h"

namespace HWR::eur {
namespace {

struct Place {
  int piece;
  int offset;  // in points
};

struct PieceRange {
  Place first;
  Place last;
};

std::optional<Place> FindPlace(std::span<const stCursiveStrokeHcr> pieces, int pair) {
  // The piece sought is the last that starts at or before the pair, so the pieces must be in order
  // of firstPoint. With pieces of 48 points at 0 and 50, pair 60 is offset 10 of the second, and
  // pair 49 lies between them and has no place.
  const auto after = std::ranges::upper_bound(pieces, pair, {}, &stCursiveStrokeHcr::firstPoint);
  if (after == pieces.begin()) return std::nullopt;
  const auto piece = after - 1;
  if (pair >= piece->firstPoint + piece->pointNum) return std::nullopt;
  return Place{static_cast<int>(piece - pieces.begin()), pair - piece->firstPoint};
}

std::optional<PieceRange> GetCharStrkPntInfo(const stGlobalInfoEurHcr& info,
                                             const stCharResultHwr& record) {
  // Marks at the end are dropped so that the last place looked up is that of a point. A run of
  // nothing but marks ends up empty and fails.
  InkView run = RunIn(info.points, record);
  while (!run.empty() && IsMark(run.back())) run = run.first(run.size() - 1);
  if (!run.empty()) {
    const int start = OffsetOf(run, info.points);
    const auto first = FindPlace(info.pieces, start);
    const auto last = FindPlace(info.pieces, start + static_cast<int>(run.size()) - 1);
    if (first && last) return PieceRange{*first, *last};
  }
  return Fail(kErrGeneral, "GetCharStrkPntInfo", std::nullopt);
}

bool HasSource(const stGlobalInfoEurHcr& info, const stCursiveStrokeHcr& piece) {
  return InRange(piece.srcStrokeIdx, 0, std::ssize(info.strokes) - 1);
}

// Each piece reaches to the start of the next piece of its stroke, wherever that was moved, and the
// last one to the stroke's end, a lone one too: from a start inside, a whole length would pass it.
std::vector<int> PieceLengths(const stGlobalInfoEurHcr& info) {
  std::vector<std::vector<size_t>> piecesByStroke(info.strokes.size());
  for (size_t i = 0; i < info.pieces.size(); ++i) {
    if (HasSource(info, info.pieces[i])) piecesByStroke[info.pieces[i].srcStrokeIdx].push_back(i);
  }
  const auto startOf = [&](size_t piece) { return info.pieces[piece].piecePos; };

  std::vector<int> lengths(info.pieces.size(), kWholeStroke);
  for (std::vector<size_t>& pieces : piecesByStroke) {
    // Going from the back, each start is the end of the piece before it. Starts at 0, 300 and 700
    // give lengths of 300, 400 and 324. Of two pieces with the same start, the later in the list
    // gets 0.
    std::ranges::stable_sort(pieces, std::greater(), startOf);
    int end = kWholeStroke;
    for (const size_t piece : pieces) {
      lengths[piece] = end - startOf(piece);
      end = startOf(piece);
    }
  }
  return lengths;
}

// For each of at least two points, the length up to it in 1/1024 of the whole.
std::vector<int64_t> ArcPositions(Stroke points) {
  std::vector<int64_t> positions(points.size());
  for (size_t i = 1; i < points.size(); ++i) {
    // A step counts as at least 1 even between equal points, so the total that everything is
    // divided by below cannot be 0.
    positions[i] =
        std::clamp<int64_t>(SquaredDistance(points[i - 1], points[i]), 1, Square(kMaxCoordinate));
  }
  // Short steps are scaled up, since the roots are whole numbers.
  int64_t scale = 1;
  // If the longest squared step is 9, the scale becomes 512 and the root is taken of 4608, about
  // 67 instead of 3. The factor is the same for all steps and drops out in the division by the
  // total.
  for (const int64_t longest = std::ranges::max(positions); longest * scale < 4096;) scale *= 2;
  for (size_t i = 1; i < points.size(); ++i) {
    positions[i] =
        positions[i - 1] + HWRMath::FastSqrt2(static_cast<uint32_t>(positions[i] * scale));
  }
  const int64_t total = positions.back();
  for (int64_t& position : positions) position = position * kWholeStroke / total;
  return positions;
}

int NearestPoint(std::span<const int64_t> positions, int position) {
  // The search leaves out the first and last point, so both neighbours exist whatever the
  // position. For points at 0, 400 and 1024, position 250 is past the middle at 200 and gives
  // index 1, while 200 itself gives 0.
  const auto next = std::lower_bound(positions.begin() + 1, positions.end() - 1, position);
  const int index = static_cast<int>(next - positions.begin());
  return (next[-1] + next[0]) / 2 < position ? index : index - 1;
}

// Turns the starts and ends of one stroke's shares into indices of its points.
void ResolveShares(Stroke points, std::span<StrokeShare* const> shares) {
  // A character that has the stroke to itself gets all of it, even where its share covers less.
  if (shares.size() < 2 || points.size() < 2) {
    for (StrokeShare* share : shares) {
      share->start = 0;
      share->end = static_cast<int>(points.size()) - 1;
    }
    return;
  }
  const std::vector<int64_t> positions = ArcPositions(points);
  StrokeShare* previous = nullptr;
  for (StrokeShare* share : shares) {
    share->start = NearestPoint(positions, share->start);
    share->end = NearestPoint(positions, share->end);
    // The point where two meet goes to one of them, unless that would leave the other empty.
    if (previous && share->start == previous->end) {
      // Shares 0 to 5 and 5 to 9 become 0 to 5 and 6 to 9. If the second is only 5 to 5, the first
      // shrinks to 0 to 4. Two shares that both consist of the same single point keep it together.
      if (share->start < share->end) {
        ++share->start;
      } else if (share->start > previous->start) {
        --previous->end;
      }
    }
    previous = share;
  }
}

bool ExtendOrAddRun(stCharResultHwr& record, InkView run) {
  const int last = record.RunNum - 1;
  // A run that begins in memory where the last one ends extends it and uses up no further run of
  // the record.
  if (last < 0 || record.RunStart[last] + record.RunPointNum[last] != run.data()) {
    return AddRun(record, run);
  }
  record.RunPointNum[last] += static_cast<int32_t>(run.size());
  return true;
}

void RemoveRuns(std::span<stCharResultHwr> records) {
  for (stCharResultHwr& record : records) record = InklessRecord(record.LineID);
}

}  // namespace

std::vector<StrokeShare> PostProcCharInfoToPreProcInputRange(
    const stGlobalInfoEurHcr& info, std::span<const stCharResultHwr> records) {
  const std::vector<int> lengths = PieceLengths(info);
  std::vector<StrokeShare> shares;
  for (int character = 0; character < std::ssize(records); ++character) {
    const stCharResultHwr& record = records[character];
    if (record.RunNum == 0) continue;
    if (record.RunStart[0] == nullptr) {
      const int first = record.RunPointNum[0];
      const int last = record.RunPointNum[1];
      // A character skipped here or below gets no share, and so its record ends up without runs.
      if (first < 0 || last >= std::ssize(info.strokes)) continue;
      for (int stroke = first; stroke <= last; ++stroke) {
        shares.push_back({character, stroke, 0, kWholeStroke});
      }
      continue;
    }
    if (record.RunPointNum[0] <= 0) continue;

    const auto range = GetCharStrkPntInfo(info, record);
    if (!range) {
      RecordError(kErrGeneral, "PostProcCharInfoToPreProcInputRange");
      continue;
    }
    for (int index = range->first.piece; index <= range->last.piece; ++index) {
      const stCursiveStrokeHcr& piece = info.pieces[index];
      if (!HasSource(info, piece)) continue;
      // For a piece at 300 with a length of 400 and 40 points, offset 10 lies at 400.
      const auto positionOf = [&](int offset) {
        return piece.piecePos + DivOrZero(lengths[index] * offset, piece.pointNum);
      };
      const int start = index == range->first.piece ? range->first.offset : 0;
      // The end is one past the last point, so a character that ends at offset 19 and one that
      // starts at 20 meet at the same position. ResolveShares then decides who gets the point
      // there.
      const int end = index == range->last.piece ? range->last.offset + 1 : piece.pointNum;
      shares.push_back({character, piece.srcStrokeIdx, positionOf(start), positionOf(end)});
    }
  }
  return shares;
}

void GetRawInputRangeForChar(const stGlobalInfoEurHcr& info, std::vector<StrokeShare> shares,
                             std::span<stCharResultHwr> records) {
  std::vector<std::vector<StrokeShare*>> sharesByStroke(info.strokes.size());
  // The lists point into `shares`, so that vector must not grow from here on. They keep the order
  // of the characters, which ResolveShares needs to compare neighbours.
  for (StrokeShare& share : shares) sharesByStroke[share.stroke].push_back(&share);
  for (size_t stroke = 0; stroke < sharesByStroke.size(); ++stroke) {
    ResolveShares(info.strokes[stroke].PointsIn(info.ink), sharesByStroke[stroke]);
  }

  RemoveRuns(records);
  for (const StrokeShare& share : shares) {
    const stStrokeInfoHcr& stroke = info.strokes[share.stroke];
    // The pair after a stroke's last point goes with that point: 6 to 9 of 10 points makes a run
    // of 5 pairs.
    const bool withEndMark = share.end == stroke.pointNum - 1;
    const int pairCount = share.end - share.start + (withEndMark ? 2 : 1);
    const InkView run = info.ink.subspan(stroke.start + share.start, pairCount);
    if (!ExtendOrAddRun(records[share.character], run)) {
      RecordError(kErrGeneral, "GetRawInputRangeForChar");
      return RemoveRuns(records);
    }
  }
}

}  // namespace HWR::eur
