#include "eur/frontend/overseg/delayed/prune.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "eur/frontend/overseg/delayed/shape_tests.h"
#include "eur/frontend/overseg/stroke_path.h"

namespace HWR::OverSegForHMM {
namespace {

using LatinSeg::SharedWidth;

// The points that the shape of the ink around them cannot overrule.
constexpr uint16_t kFirmTypes = kTop | kLoopStart | kLeftTurn;

RectHcr BoxBetween(Stroke stroke, int first, int last) {
  return BoxOf(stroke.subspan(first, last - first + 1));
}

// The boxes of the pieces into which its points cut a stroke.
std::vector<RectHcr> PieceBoxes(Stroke stroke, std::span<const SegPoint> cuts) {
  std::vector<RectHcr> boxes;
  int start = 0;
  for (const SegPoint& cut : cuts) {
    boxes.push_back(BoxBetween(stroke, start, cut.pointIdx));
    start = cut.pointIdx;
  }
  boxes.push_back(BoxBetween(stroke, start, LastIndex(stroke)));
  return boxes;
}

// Whether a low piece lies over or under another low piece that rests on the base line.
bool Retraces(const RectHcr& piece, const RectHcr& other, const stBaselineHcr& zone, int lowest) {
  const int covered = Union(piece, other).Width();
  const bool nested = covered == std::max(piece.Width(), other.Width());
  return (nested || 5 * SharedWidth(piece, other) > 4 * covered) &&
         std::max(piece.Height(), other.Height()) < zone.CoreHeight() &&
         other.Height() < lowest / 2 && std::abs(other.MaxY - zone.baseLine) <= other.Height() / 2;
}

// The point at which the pen, having come back to `start`, moves away from it again.
std::optional<int> LoopExit(Stroke stroke, int start) {
  int64_t previous = kLoopGap;
  for (int i = start + 8; i <= LastIndex(stroke); ++i) {
    const int64_t distance = SquaredDistance(stroke[start], stroke[i]);
    if (previous < kLoopGap && distance > previous) return i;
    previous = distance;
  }
  return std::nullopt;
}

// In the upper half of a loop.
void PruneInsideLoops(const LineInk& line, SegPoints& points) {
  for (int i = 0; i < line.StrokeCount(); ++i) {
    const Stroke stroke = line.strokes[i].points;
    for (int start = 0; start < LastIndex(stroke);) {
      const auto exit = LoopExit(stroke, start);
      if (exit) {
        const int middle = BoxBetween(stroke, start, *exit).CenterY();
        std::erase_if(points, [&](const SegPoint& point) {
          return point.strokeIdx == i && InRange(point.pointIdx, start + 7, *exit - 7) &&
                 !point.Has(kFirmTypes) && point.In(line).y < middle;
        });
      }
      start = exit.value_or(start + 1);
    }
  }
}

// One point of the list, as the rules below see it.
struct Cut {
  Cut(const LineInk& line, const SegPoints& list, int position)
      : point(list[position]),
        owner(line.strokes[point.strokeIdx]),
        stroke(owner.points),
        index(point.pointIdx),
        last(LastIndex(stroke)),
        listPosition(position),
        previous(position > 0 ? &list[position - 1] : nullptr),
        next(position + 1 < std::ssize(list) ? &list[position + 1] : nullptr) {}

  bool SharesStrokeWith(const SegPoint* other) const {
    return other != nullptr && other->strokeIdx == point.strokeIdx;
  }
  // The movement in x over the two steps around a point.
  int Drift(int at) const { return stroke[at + 1].x - stroke[at - 1].x; }

  const SegPoint& point;
  const LineStroke& owner;
  Stroke stroke;
  int index;
  int last;  // of the stroke
  int listPosition;
  const SegPoint* previous;
  const SegPoint* next;
};

// From the end of the list, so that a rule sees what is left behind a point.
void Prune(const LineInk& line, SegPoints& points, bool (*rule)(const Cut&)) {
  for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
    if (rule(Cut(line, points, i))) DeleteOverSegment(i, points);
  }
}

bool IsJustBeforeNext(const Cut& cut) {
  const int next = cut.SharesStrokeWith(cut.next) ? cut.next->pointIdx : cut.last;
  return next - cut.index <= 3 && !HasTurn(cut.stroke, cut.index, next, 90);
}

bool IsAtStrokeStart(const Cut& cut) {
  const bool partsLongBar = cut.point.Has(kBetweenCrossings) && cut.index > 1 &&
                            cut.owner.Has(kStrokeWrittenBack | kStrokeDelayedMark) &&
                            cut.owner.box.Width() > 30;
  const bool endsLeadIn =
      cut.point.Has(kLoopStart) && cut.index == 4 && IsSmooth(cut.stroke, 0, 5, 45);
  return cut.index < 5 && !partsLongBar && !endsLeadIn;
}

// Whether the stroke before the point lies over the stroke after it, as in an "s".
bool AreHalvesStacked(const Cut& cut) {
  const RectHcr upper = BoxBetween(cut.stroke, 0, cut.index);
  const RectHcr lower = BoxBetween(cut.stroke, cut.index, cut.last);
  return 2 * SharedWidth(upper, lower) > Union(upper, lower).Width() &&
         upper.MaxY <= lower.MinY + 8;
}

// The first point of a stroke, at a left turn after which the pen comes back to finish the letter.
bool IsLeftTurnInFirstLetter(const Cut& cut) {
  const bool opensStroke =
      cut.listPosition != 1 && !cut.SharesStrokeWith(cut.previous ? cut.previous : cut.next);
  if (!cut.point.Has(kLeftTurn) || !opensStroke || !InRange(cut.index, 2, cut.last - 2) ||
      cut.Drift(cut.index) <= 1) {
    return false;
  }
  const int end = cut.last - 2;
  int turn = cut.index + 1;
  while (turn < end && cut.Drift(turn) >= -1) ++turn;
  if (turn >= end) return false;

  const bool closed = SquaredDistance(cut.stroke.front(), cut.stroke.back()) <= 65;
  for (int i = turn + 1; closed && i < end; ++i) {
    if (cut.Drift(i) >= 0 && 10 * (cut.last - 1 - i) <= 3 * cut.last) return true;
  }
  return cut.Drift(end) < -1 && (closed || AreHalvesStacked(cut));
}

// When the core zone holds most points, and so can be trusted.
void PruneDeepPoints(const LineInk& line, SegPoints& points) {
  const stBaselineHcr& zone = line.baseline;
  const auto inCore = std::ranges::count_if(points, [&](const SegPoint& point) {
    return InRange(point.In(line).y, zone.upperLine + 1, zone.baseLine - 1);
  });
  if (2 * inCore <= std::ssize(points)) return;
  std::erase_if(points, [&](const SegPoint& point) {
    return point.In(line).y - zone.baseLine > zone.CoreHeight();
  });
}

// Only a point three steps from the end leaves room for the two moves to the right.
bool IsLeftTurnBeforeFlick(const Cut& cut) {
  return cut.point.Has(kLeftTurn) && cut.index == cut.last - 3 && cut.index >= 1 &&
         cut.Drift(cut.index) >= 2 && cut.Drift(cut.index + 1) >= 2 &&
         std::abs(cut.stroke.back().y - cut.stroke[cut.index].y) <= 16 &&
         IsSmooth(cut.stroke, cut.index - 1, cut.last, 45);
}

// Within 4, on average, of a steady move from its first point to its last.
bool IsNearlyStraight(Stroke path) {
  const int steps = LastIndex(path);
  const Step chord(path.front(), path.back());
  int64_t error = 0;
  for (int64_t i = 1; i < steps; ++i) {
    error += Square(path.front().x + i * chord.dx / steps - path[i].x) +
             Square(path.front().y + i * chord.dy / steps - path[i].y);
  }
  return error < 16 * steps;
}

// The last stroke that has points keeps its tail.
bool StartsStraightTail(const Cut& cut) {
  return cut.next != nullptr && !cut.SharesStrokeWith(cut.next) &&
         !cut.point.Has(kTop | kLoopStart | kBendAtCrossing) &&
         IsNearlyStraight(cut.stroke.subspan(cut.index)) &&
         IsSmooth(cut.stroke, cut.index, cut.last, 90);
}

}  // namespace

// A stroke's points go from its last to its first, so that each is weighed against the next point
// still listed; only those among the first 32 of the list as it stands can go.
void PruneRetraces(const LineInk& line, SegPoints& points) {
  constexpr int kPrunable = 32;
  const auto staysWithin = [&](int at, const RectHcr& a, const RectHcr& b) {
    return InRange(points[at].In(line).x, std::max(a.MinX, b.MinX), std::min(a.MaxX, b.MaxX)) &&
           at + 1 < std::ssize(points) && points[at + 1].In(line).x <= std::max(a.MaxX, b.MaxX);
  };
  int lowest = 0;
  for (int stroke = 0; stroke < line.StrokeCount(); ++stroke) {
    const auto cuts = PointsOn(points, stroke);
    const int first = static_cast<int>(cuts.data() - points.data());
    const auto boxes = PieceBoxes(line.strokes[stroke].points, cuts);
    for (const RectHcr& box : boxes) lowest = std::max(lowest, box.MaxY);
    for (int own = static_cast<int>(cuts.size()) - 1; own >= 0; --own) {
      const int at = first + own;
      if (at >= kPrunable || points[at].Has(kFirmTypes)) continue;
      for (int other = 0; other < std::ssize(boxes); ++other) {
        if (other != own && Retraces(boxes[own], boxes[other], line.baseline, lowest) &&
            (other > own || staysWithin(at, boxes[own], boxes[other]))) {
          DeleteOverSegment(at, points);
          break;
        }
      }
    }
  }
}

void PruneOverSegments(const LineInk& line, SegPoints& points) {
  PruneRetraces(line, points);
  PruneInsideLoops(line, points);
  Prune(line, points, IsJustBeforeNext);
  Prune(line, points, IsAtStrokeStart);
  Prune(line, points, IsLeftTurnInFirstLetter);
  PruneDeepPoints(line, points);
  Prune(line, points, IsLeftTurnBeforeFlick);
  Prune(line, points, StartsStraightTail);
}

}  // namespace HWR::OverSegForHMM
