// Traditional Chinese: the common join rules, and more ways to set punctuation apart.
#include <cstdlib>

#include "cjk/recog/presegment/join_rules_chinese.h"

namespace HWR::cjk::presegment {
namespace {

// From its top right to its bottom left; the slacks are shares of its width and height.
bool FallsLeft(const stStrokeInfoHcr& stroke, double startSlack, double endSlack) {
  const RectHcr& box = stroke.adjBox;
  return stroke.firstY - box.MinY < startSlack * box.Height() &&
         box.MaxX - stroke.firstX < startSlack * box.Width() &&
         box.MaxY - stroke.lastY < endSlack * box.Height() &&
         stroke.lastX - box.MinX < endSlack * box.Width();
}

bool EndsWhereItBegan(const stStrokeInfoHcr& stroke) {
  return std::abs(stroke.firstX - stroke.lastX) < 0.3 * stroke.adjBox.Width() &&
         std::abs(stroke.firstY - stroke.lastY) < 0.3 * stroke.adjBox.Height();
}

// It starts this share of the block's height down, and reaches the block's foot.
bool SitsLow(const Block& b, double share) {
  return b.CandidateBox().MinY - b.box.MinY > share * b.box.Height() &&
         b.box.MaxY - b.CandidateBox().MaxY < 0.2 * b.box.Height();
}

// Null when the next stroke lies outside the block's window.
const RectHcr* NextInWindow(const Block& b) {
  return b.current + 1 < b.WindowEnd() ? &b.Ahead(1)->adjBox : nullptr;
}

// A left-falling stroke with the next one starting under it opens a character, as in 亻.
bool OpensNewRadical(const Block& b) {
  const RectHcr& stroke = b.CandidateBox();
  const RectHcr* next = NextInWindow(b);
  if (next == nullptr || !Between(next->MinX, stroke.MinX, stroke.MaxX) ||
      !FallsLeft(b.Candidate(), 0.2, 0.3)) {
    return false;
  }
  const int overlap = std::max(b.Previous().adjBox.MaxX, b.box.MaxX) - stroke.MinX;
  const bool clearOfBlock = 5 * overlap < 2 * (next->MinX - stroke.MinX);
  const bool tooWide = std::max(next->MaxX, stroke.MaxX) - b.box.MinX > 3 * b.sizes.aveWidth;
  const bool tallBar = next->Height() > 6 * next->Width() && next->Height() > stroke.Height();
  return (clearOfBlock && tooWide) || tallBar;
}

// The block is wide already, and the pen has jumped from low down back to the top.
bool RestartsAtTopOfWideBlock(const Block& b) {
  const RectHcr scanned = Union(b.scanBox, b.CandidateBox());
  const int top = b.CandidateBox().MinY;
  return 2 * scanned.Width() > 5 * b.sizes.aveWidth &&
         20 * (top - scanned.MinY) < 3 * scanned.Height() &&
         5 * (b.Last().adjBox.MaxY - top) > 3 * scanned.Height();
}

bool IsFreeStandingDash(const Block& b) {
  const RectHcr& dash = b.CandidateBox();
  const RectHcr* next = NextInWindow(b);
  return b.Candidate().firstX - dash.MinX < 0.15 * dash.Width() &&
         dash.MaxX - b.Candidate().lastX < 0.15 * dash.Width() &&
         6 * dash.Height() < dash.Width() && next != nullptr && dash.MaxX < next->MinX &&
         b.Previous().adjBox.MaxX < dash.MinX;
}

bool IsTickAtLowerRight(const Block& b) {
  const RectHcr& tick = b.CandidateBox();
  return tick.Height() < b.sizes.aveHeight && tick.Width() < 0.5 * b.sizes.aveWidth &&
         tick.Height() < 0.5 * b.sizes.maxHeight && tick.Width() < 0.25 * b.sizes.maxWidth &&
         b.Candidate().firstY - tick.MinY < 0.15 * tick.Height() && SitsLow(b, 0.65) &&
         b.box.MaxX < b.Candidate().firstX;
}

bool IsSlashStickingOut(const Block& b) {
  const RectHcr& slash = b.CandidateBox();
  return NextInWindow(b) != nullptr && FallsLeft(b.Candidate(), 0.1, 0.1) &&
         slash.MinY - b.box.MinY > 0.3 * b.box.Height() && slash.Height() > 0.2 * b.box.Height() &&
         slash.MaxX - b.box.MaxX > 0.8 * slash.Width();
}

}  // namespace

// A comma or a small ring at the block's lower right.
bool IsCommaOrRing(const Block& b) {
  const stStrokeInfoHcr& stroke = b.Candidate();
  return SitsLow(b, 0.75) && stroke.firstX - b.box.MinX > 0.5 * b.box.Width() &&
         stroke.adjBox.Height() < 0.5 * b.box.Height() &&
         stroke.adjBox.Width() < 0.6 * b.box.Width() &&
         (FallsLeft(stroke, 0.35, 0.35) || EndsWhereItBegan(stroke));
}

// The stroke after a lone one stays a group of its own too: the cut model expects that.
Verdict CloseAloneChnT(BlockScan& scan) { return scan.CloseAlone(scan.current + 2); }

Verdict EndTestsChnT(BlockScan& scan) {
  if (OpensNewRadical(scan) || RestartsAtTopOfWideBlock(scan)) return scan.Close();
  if (IsFreeStandingDash(scan) || IsTickAtLowerRight(scan)) return CloseAloneChnT(scan);
  if (IsSlashStickingOut(scan) || IsFarStroke(scan)) return scan.Close();
  return PassOrClose(scan);
}

Verdict JoinTestChnT(BlockScan& scan) {
  if (IsCommaOrRing(scan)) return CloseAloneChnT(scan);
  JoinChinese(scan, true);
  if (IsWrittenBack(scan)) return scan.CloseAsDelayed();
  return IsSmallMark(scan) ? CloseAloneChnT(scan) : EndTestsChnT(scan);
}

}  // namespace HWR::cjk::presegment
