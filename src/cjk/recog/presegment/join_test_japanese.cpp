// Japanese: few reasons to join, and care that a voicing mark stays with the kana before it even
// when the next kana reaches under it.
#include "cjk/recog/presegment/shared_rules.h"

namespace HWR::cjk::presegment {
namespace {

using enum StrokeType;

bool IsCloseUnder(const Block& b, const RectHcr& upper) {
  return b.CandidateBox().MinY - upper.MaxY < 2 * b.sizes.aveDist;
}

constexpr Rule kJoinRules[] = {
    [](const Block& b) { return SpansLast(b) && IsCloseUnder(b, b.Last().adjBox); },
    HangsWithinLast,
    StartsUnderLeftPart,
    StaysWithinBlock,
    [](const Block& b) { return SpansFirst(b) && IsCloseUnder(b, b.First().adjBox); },
    [](const Block& b) { return UnderliesBlock(b) && IsCloseUnder(b, b.box); },
};

// The shapes that a tick of a voicing mark can take.
bool IsTick(const stStrokeInfoHcr& s) {
  return IsAnyOf(s.type, kVertical, kDot, kUpperLeftToLowerRight);
}
bool IsUprightTick(const stStrokeInfoHcr& s) { return IsAnyOf(s.type, kVertical, kDot); }
bool IsSlantedTick(const stStrokeInfoHcr& s) {
  return IsAnyOf(s.type, kDot, kUpperLeftToLowerRight);
}

// A stroke and the one before it, seen as the two ticks of a mark.
struct TickPair {
  TickPair(const BlockScan& scan, int second)
      : left(scan.strokes[second - 1]),
        right(scan.strokes[second]),
        gap(right.adjBox.MinX - left.adjBox.MaxX),
        cutApart(scan.CutAfter(second - 1) != Cut::kNo) {}

  bool SideBySide() const { return gap >= -1; }

  const stStrokeInfoHcr& left;
  const stStrokeInfoHcr& right;
  int gap;
  bool cutApart;
};

bool DropsBy(const Block& b, double gaps) { return DropBelowBlock(b) > gaps * b.sizes.aveDist; }

bool SpansPrevious(const Block& b) { return Spans(b.CandidateBox(), b.Previous().adjBox); }

// The two strokes before the candidate are a mark, whose second tick it has caught.
bool HasCaughtTick(const BlockScan& scan) {
  const TickPair mark(scan, scan.current - 1);
  const bool spansIt = scan.current == scan.first + 1 && SpansPrevious(scan) &&
                       IsSlantedTick(mark.right) && IsSlantedTick(mark.left) &&
                       (mark.left.type == kDot || DropsBy(scan, 0.5)) && mark.SideBySide();
  const bool startsUnderIt = StartsWithinBlock(scan, 0.6) && DropBelowBlock(scan) >= 0 &&
                             IsTick(mark.right) && IsUprightTick(mark.left) && mark.SideBySide() &&
                             mark.cutApart;
  const bool liesWellUnderIt = CoversMostOfBlock(scan) && DropsBy(scan, 1.2) &&
                               IsTick(mark.right) && IsTick(mark.left) &&
                               mark.gap > 0.1 * scan.sizes.aveDist && mark.cutApart;
  return spansIt || startsUnderIt || liesWellUnderIt;
}

// The same, when the kana's second stroke has caught it.
bool BlockStartsWithCaughtTick(const BlockScan& scan) {
  if (scan.current != scan.first + 2) return false;
  const TickPair mark(scan, scan.first);
  if (!IsTick(mark.right) || !mark.SideBySide() || !mark.cutApart) return false;
  return (Spans(scan.CandidateBox(), mark.right.adjBox) && DropsBy(scan, 0.5) &&
          IsUprightTick(mark.left)) ||
         (StartsWithinBlock(scan, 0.5) && DropsBy(scan, 1) && IsTick(mark.left));
}

// A long left-falling stroke after two ticks.
bool IsSweepAfterTicks(const BlockScan& scan) {
  const TickPair mark(scan, scan.current - 1);
  const stStrokeInfoHcr& sweep = scan.Candidate();
  return (SpansPrevious(scan) || StartsUnderLeftPart(scan)) &&
         sweep.type == kUpperRightToLowerLeft && IsSlantedTick(mark.right) &&
         IsSlantedTick(mark.left) && sweep.adjWidth >= 2.8 * mark.right.adjWidth &&
         sweep.height >= 3 * mark.right.height;
}

// A whole one-stroke character under a stray tick.
bool IsLoneStrokeUnderTick(const BlockScan& scan) {
  const stStrokeInfoHcr& stroke = scan.Candidate();
  const stStrokeInfoHcr& tick = scan.First();
  const stStrokeInfoHcr* next = scan.Ahead(1);
  return scan.current == scan.first + 1 && scan.first > 0 &&
         scan.CutAfter(scan.first - 1) == Cut::kYes && IsTick(tick) && DropsBy(scan, 0.6) &&
         stroke.adjBox.MaxX - std::min(stroke.firstX, stroke.lastX) >= 0.8 * stroke.adjWidth &&
         (Spans(stroke.adjBox, tick.adjBox) || StartsWithinBlock(scan, 0.6)) &&
         (next == nullptr || next->adjBox.MinX - stroke.adjBox.MaxX > 0.8 * scan.sizes.aveDist);
}

// Takes back a join that has robbed the previous character of a tick.
Verdict SplitOffTick(BlockScan& scan) {
  if (scan.current > 2) {
    if (HasCaughtTick(scan)) return scan.CloseAfter(scan.current - 1);
    if (BlockStartsWithCaughtTick(scan)) return scan.CloseAfter(scan.first);
    if (IsSweepAfterTicks(scan)) return scan.CloseAfter(scan.current - 1);
  }
  return IsLoneStrokeUnderTick(scan) ? scan.CloseAfter(scan.current - 1) : Verdict::kGoOn;
}

// The next stroke will tie the block together, and the last one is not part of a mark.
bool IsBridgedByNext(const Block& b) {
  return NextSpansLast(b) && b.current == b.last + 1 && b.last >= 1 &&
         !(IsTick(b.Last()) && (IsTick(b.Candidate()) || IsTick(b.strokes[b.last - 1])));
}

}  // namespace

bool JoinJapanese(BlockScan& scan) {
  if (FirstThatHolds(kJoinRules, scan) != nullptr) scan.Join();
  return scan.HasJoined();
}

Verdict EndTestsJpn(BlockScan& scan) {
  if (scan.HasJoined()) return SplitOffTick(scan);
  if (IsFarBelowLeft(scan)) return scan.Close();
  if (MayYetBelong(scan)) return Verdict::kGoOn;
  if (!IsBridgedByNext(scan)) return scan.Close();
  scan.JoinPreviousOnly();
  return Verdict::kGoOn;
}

Verdict JoinTestJpn(BlockScan& scan) {
  JoinJapanese(scan);
  if (IsWrittenBack(scan)) return scan.CloseAsDelayed();
  return IsSmallMark(scan) ? scan.CloseAlone(scan.current) : EndTestsJpn(scan);
}

}  // namespace HWR::cjk::presegment
