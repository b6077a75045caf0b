// Korean: a final consonant goes back under its syllable, which must not be taken for a delay.
#include "cjk/recog/presegment/shared_rules.h"

namespace HWR::cjk::presegment {
namespace {

// Two short strokes that make one tall shape.
bool IsStackedPair(const stStrokeInfoHcr& lower, const stStrokeInfoHcr& upper, int coreHeight) {
  // Short means under 0.8 of coreHeight. With a coreHeight of 100 the limit is 80: strokes 50 and
  // 45 high both pass, and a joint extent of 95 makes them one tall shape.
  const auto isShort = [limit = 0.8F * static_cast<float>(coreHeight)](int height) {
    return static_cast<float>(height) < limit;
  };
  return OverlapX(lower.adjBox, upper.adjBox) >= 0 && lower.adjBox.MinY >= upper.adjBox.MaxY &&
         isShort(upper.height) && isShort(lower.height) &&
         !isShort(lower.adjBox.MaxY - upper.adjBox.MinY);
}

// A stroke that makes a stacked pair with the last stroke before the block is not a delay, even
// though it is written back. A block with first == 0 has no such stroke, so that test guards the
// index.
bool IsDelayed(const Block& b) {
  return IsWrittenBack(b) &&
         (b.first == 0 || !IsStackedPair(b.Candidate(), b.strokes[b.first - 1], b.coreHeight));
}

bool StaysCloseWithinBlock(const Block& b) {
  return InsideX(b.CandidateBox(), b.box) && StaysWithLast(b, 0.3);
}

// A dot or bar added to a word in joined-up writing.
bool IsMarkOnCursiveWord(const Block& b) {
  const stStrokeInfoHcr& mark = b.Candidate();
  return b.First().waveNum >= 5 && InsideX(mark.adjBox, b.First().adjBox) &&
         b.box.MaxX - mark.adjBox.MaxX > 2 * std::max(mark.height, mark.adjWidth);
}

void ApplyWeakerJoinRules(BlockScan& scan) {
  enum Reach { kPrevious, kWholeBlock };
  static constexpr struct {
    Rule when;
    Reach joins;
  } kRules[] = {
      {StartsUnderOpenSyllable, kPrevious},
      {StaysCloseWithinBlock, kPrevious},
      {SpansFirst, kWholeBlock},
      {UnderliesBlock, kPrevious},
      {IsMarkOnCursiveWord, kWholeBlock},
  };
  // The first rule that holds decides alone, so the order matters: a stroke that both stays close
  // within the block and spans its first stroke joins from the previous one only.
  for (const auto& rule : kRules) {
    if (!rule.when(scan)) continue;
    scan.JoinFrom(rule.joins == kWholeBlock ? scan.first : scan.current - 1);
    return;
  }
}

bool KeepsBlockOpen(const Block& b) {
  const stStrokeInfoHcr& stroke = b.Candidate();
  const bool wellInside =
      IsCloseOnTheRight(b) && b.box.MaxX - stroke.adjBox.MaxX >= 2 * stroke.adjWidth;
  const bool nextReturns = b.Ahead(1) != nullptr && b.Ahead(1)->adjBox.MaxX <= b.box.MaxX;
  return MayYetBelong(b) || wellInside || stroke.type == StrokeType::kVertical || nextReturns;
}

}  // namespace

Verdict JoinTestKor(BlockScan& scan) {
  if (EnclosesLast(scan) || HangsWithinLastEarly(scan)) {
    scan.JoinFrom(scan.first);
  } else if (IsTrailingDot(scan)) {
    // The dot is set apart either way; the delay mark is what later makes hcrPreSeg reorder the
    // strokes.
    if (IsDelayed(scan)) scan.MarkDelayed(scan.current);
    return scan.CloseAlone(scan.current);
  } else {
    ApplyWeakerJoinRules(scan);
  }

  // Tested even after a join. The margin is a 32nd of coreHeight: with 64, the stroke must end
  // more than 2 units left of the block.
  if (scan.Candidate().box.MaxX < scan.box.MinX - (scan.coreHeight >> 5) && IsDelayed(scan)) {
    return scan.CloseAsDelayed();
  }
  return !IsFarBelowLeft(scan) && KeepsBlockOpen(scan) ? Verdict::kGoOn : scan.Close();
}

// It lies left of the fifteen strokes before it, at their height.
bool IsKoreanAfterthought(StrokeRecords strokes) {
  // Needs at least one stroke, since size() - 1 would wrap at zero. The min keeps last() in range
  // when fewer than kWindow strokes came before.
  const StrokeRecords earlier = strokes.first(strokes.size() - 1);
  const RectHcr recent = BoxOf(earlier.last(std::min<size_t>(earlier.size(), Block::kWindow)));
  return strokes.back().box.MaxX < recent.MinX &&
         InRange(strokes.back().centerY, recent.MinY, recent.MaxY);
}

}  // namespace HWR::cjk::presegment
