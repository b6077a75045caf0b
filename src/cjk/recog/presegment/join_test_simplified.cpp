// Simplified Chinese: the only test that looks at earlier blocks to tell a delayed stroke.
#include <cstdlib>

#include "cjk/recog/presegment/join_rules_chinese.h"

namespace HWR::cjk::presegment {
namespace {

// The candidate and the next stroke flank the previous one, as the dots of 小 do.
bool IsLeftOfSidePair(const Block& b) {
  const stStrokeInfoHcr& stem = b.Previous();
  const auto flanks = [&](const stStrokeInfoHcr& side, int distance) {
    return InRange(distance, 1, stem.height) && side.height <= 0.8 * stem.height &&
           side.adjBox.MinY >= stem.adjBox.MinY && side.adjBox.MaxY <= stem.adjBox.MaxY;
  };
  const stStrokeInfoHcr* next = b.Ahead(1);
  return next != nullptr && flanks(b.Candidate(), stem.meanX - b.CandidateBox().MaxX) &&
         flanks(*next, next->adjBox.MinX - stem.meanX);
}

// A dot to the upper left, and then a sweep under the whole block: 辶.
bool IsDotBeforeSweep(const Block& b) {
  const stStrokeInfoHcr* next = b.Ahead(1);
  if (next == nullptr) return false;
  const RectHcr& dot = b.CandidateBox();
  const RectHcr& sweep = next->adjBox;
  const bool heavyAtLowerLeft = next->meanX < static_cast<int>(sweep.MinX + 0.33 * sweep.Width()) &&
                                static_cast<int>(sweep.MinY + 0.55 * sweep.Height()) < next->meanY;
  return InRange(b.box.MinX - dot.MaxX, 1, std::max(b.box.Width(), b.box.Height())) &&
         dot.MaxY < b.box.MinY && InsideX(b.box, sweep) && b.box.MaxY < sweep.MaxY &&
         heavyAtLowerLeft;
}

bool LiesLeftOf(const RectHcr& stroke, int edge) {
  return edge > stroke.MaxX || stroke.MaxX - edge < 0.1 * stroke.Width();
}

// Where the stroke's centre lies in a gap: 0 at its right end, 1 at its left.
double DepthInGap(const RectHcr& stroke, int gapLeft, int gapRight) {
  return 1 - static_cast<double>(stroke.CenterX() - gapLeft) / (gapRight - gapLeft);
}

bool BelongsToClosedBlock(const BlockScan& scan) {
  const RectHcr& stroke = scan.CandidateBox();
  if (!LiesLeftOf(stroke, scan.box.MinX)) return false;
  const auto earlier =
      std::find_if(scan.closedBoxes.rbegin(), scan.closedBoxes.rend(),
                   [&](const RectHcr& closed) { return closed.MaxX < scan.box.MinX; });
  if (earlier == scan.closedBoxes.rend()) return false;

  const int narrower = std::min(stroke.Width(), earlier->Width());
  const auto overlap = static_cast<float>(OverlapX(stroke, *earlier));
  return (narrower > 0 && overlap / static_cast<float>(narrower) >= 0.9F) ||
         DepthInGap(stroke, earlier->MaxX, scan.box.MinX) >= 0.6;
}

// The previous stroke began a new character, and the candidate goes back to the strokes before it.
bool ReturnsBehindPrevious(const BlockScan& scan) {
  const RectHcr& stroke = scan.CandidateBox();
  const RectHcr& previous = scan.Previous().adjBox;
  if (!LiesLeftOf(stroke, previous.MinX) || scan.closedBoxes.empty()) return false;

  RectHcr earlier;
  RectHcr leftPart;  // those of them that end before the previous stroke starts
  int reachingPrevious = 0;
  for (int i = scan.first; i < scan.current - 1; ++i) {
    const RectHcr& box = scan.strokes[i].adjBox;
    earlier.Include(box);
    if (box.MaxX < previous.MinX) {
      leftPart.Include(box);
    } else {
      ++reachingPrevious;
    }
  }
  if (leftPart.IsEmpty() || reachingPrevious > 1) return false;

  const int gapBeforeBlock = earlier.MinX - scan.closedBoxes.back().MaxX;
  const bool bothCovered = stroke.MinX + 5 >= earlier.MinX && previous.MaxX - 5 <= earlier.MaxX;
  const bool shortStep = gapBeforeBlock > 0 && previous.MinX - stroke.MaxX <= 0.5 * gapBeforeBlock;
  const bool otherHeight =
      std::abs(scan.Candidate().centerY - leftPart.CenterY()) > previous.MinX - leftPart.CenterX();
  return !bothCovered && !shortStep && !otherHeight &&
         DepthInGap(stroke, leftPart.MaxX, previous.MinX) >= 0.9;
}

bool IsDelayed(const BlockScan& scan) {
  return !IsLeftOfSidePair(scan) && !IsDotBeforeSweep(scan) &&
         (BelongsToClosedBlock(scan) || ReturnsBehindPrevious(scan));
}

}  // namespace

Verdict JoinTestChn(BlockScan& scan) {
  if (JoinChinese(scan, false) != ChineseJoin::kJoinedAsLowerLeft && IsDelayed(scan)) {
    scan.closedBoxes.push_back(scan.scanBox);
    return scan.CloseAsDelayed();
  }
  if (IsSmallMark(scan)) {
    scan.closedBoxes.push_back(scan.scanBox);
    return scan.CloseAlone(scan.current);
  }
  const Verdict verdict = IsFarStroke(scan) ? scan.Close() : PassOrClose(scan);
  if (verdict == Verdict::kClose) scan.closedBoxes.push_back(scan.box);
  return verdict;
}

}  // namespace HWR::cjk::presegment
