// These join tests are made of pre-segmentation's rules, but they see plain boxes, measure a later
// stroke by its width, know nothing of delayed strokes, and set a trailing dot apart only when no
// rule has joined it.
#include "cjk/recog/symbols/symbol_grouping.h"

#include "cjk/recog/presegment/join_rules_chinese.h"
#include "cjk/recog/presegment/shared_rules.h"
#include "core/error.h"
#include "core/language.h"

namespace HWR::cjk {
namespace {

using namespace presegment;

// Reaching this number already counts as a full table, so the last group that fits is reported as
// a failure.
constexpr size_t kMaxGroups = 2048;

Verdict GroupStrokesChn(BlockScan& scan) {
  // The join rules run first because they mark the joins as they go; the test for a small mark is
  // only reached when none of them held.
  if (!JoinChineseForSymbols(scan, false) && IsSmallMark(scan)) {
    return scan.CloseAlone(scan.current);
  }
  return IsFarStroke(scan) ? scan.Close() : PassOrClose(scan);
}

Verdict GroupStrokesChnT(BlockScan& scan) {
  // Commas and rings are set apart before a join rule can tie them to the block.
  if (IsCommaOrRing(scan)) return CloseAloneChnT(scan);
  if (!JoinChineseForSymbols(scan, true) && IsSmallMark(scan)) {
    return CloseAloneChnT(scan);
  }
  return EndTestsChnT(scan);
}

Verdict GroupStrokesJpn(BlockScan& scan) {
  if (!JoinJapanese(scan) && IsSmallMark(scan)) return scan.CloseAlone(scan.current);
  return EndTestsJpn(scan);
}

// The first rule that holds decides, so their order matters: a trailing dot is set apart before
// the looser rules could join it. JoinFrom is given the start of the block, while JoinPreviousOnly
// is for the weaker evidence.
Verdict GroupStrokesKor(BlockScan& scan) {
  if (EnclosesLast(scan) || HangsWithinLastEarly(scan)) {
    scan.JoinFrom(scan.first);
  } else if (IsTrailingDot(scan)) {
    return scan.CloseAlone(scan.current);
  } else if (StartsUnderOpenSyllable(scan) || StaysWithinBlock(scan)) {
    scan.JoinPreviousOnly();
  } else if (SpansFirst(scan)) {
    scan.JoinFrom(scan.first);
  } else if (UnderliesBlock(scan)) {
    scan.JoinPreviousOnly();
  }
  const bool staysOpen = scan.Candidate().type == StrokeType::kVertical || MayYetBelong(scan);
  // A stroke far below and to the left closes the block even if it is vertical.
  return !IsFarBelowLeft(scan) && staysOpen ? Verdict::kGoOn : scan.Close();
}

Cuts FindCuts(StrokeRecords strokes, const SegParam& seg, int language) {
  // The shared rules read adjBox and adjWidth, so these are replaced by the plain values in a
  // copy, and the caller's records stay as they are.
  std::vector<stStrokeInfoHcr> plain(strokes.begin(), strokes.end());
  for (stStrokeInfoHcr& stroke : plain) {
    stroke.adjBox = stroke.box;
    stroke.adjWidth = stroke.width;
  }
  Cuts cuts(strokes.size(), Cut::kUndecided);
  BlockScan scan(plain, seg, 0, cuts);

  // If a block from stroke 0 ends with last = 3, these languages start the next one at stroke 1
  // and the others at 4. All blocks write to the same cuts.
  const bool restartsAtEveryStroke = language == kLangChineseSimplified || IsKorean(language);
  const JoinTest test = IsKorean(language)               ? GroupStrokesKor
                        : IsJapanese(language)           ? GroupStrokesJpn
                        : IsTraditionalChinese(language) ? GroupStrokesChnT
                                                         : GroupStrokesChn;
  for (int first = 0; first < scan.StrokeNum();) {
    scan.Grow(first, test);
    first = (restartsAtEveryStroke ? first : scan.last) + 1;
  }
  return cuts;
}

int StrokeMergForCJK(SegParam& seg, StrokeRecords strokes, std::vector<stSymGroupHcr>& groups,
                     int first, int last) {
  const RectHcr box = groups.emplace_back(stSymGroupHcr::Of(strokes, first, last)).box;
  seg.SetMaxCharHeight(static_cast<int16_t>(std::max<int>(seg.GetMaxCharHeight(), box.Height())));
  seg.SetMaxCharWidth(static_cast<int16_t>(std::max<int>(seg.GetMaxCharWidth(), box.Width())));
  // The two Ave fields gather sums here, not averages: boxes 30 and 40 high add 70. Nothing in
  // this function divides them.
  seg.SetAveCharHeight(static_cast<int16_t>(seg.GetAveCharHeight() + box.Height()));
  seg.SetAveCharWidth(static_cast<int16_t>(seg.GetAveCharWidth() + box.Width()));
  return groups.size() < kMaxGroups ? kOk
                                    : Fail(kErrGeneral, "StrokeMergForCJK", kErrGroupTableFull);
}

}  // namespace

std::vector<stSymGroupHcr> GroupStrokesForSymbols(StrokeRecords strokes, SegParam& seg,
                                                  int language) {
  std::vector<stSymGroupHcr> groups;
  int first = 0;
  // The ends are exclusive, hence end - 1. The runs follow each other without gaps, so each group
  // is a contiguous range of strokes.
  for (const int end : RunEnds(FindCuts(strokes, seg, language))) {
    if (StrokeMergForCJK(seg, strokes, groups, first, end - 1) != kOk) {
      RecordError(kErrGeneral, "TempGenerateForCJK");
      RecordError(kErrGeneral, "PreSegmentChnKorJap");
      // The groups made so far are still returned, including the one that filled the table; the
      // strokes after it belong to no group, and the caller learns of it only through the recorded
      // errors.
      break;
    }
    first = end;
  }
  return groups;
}

}  // namespace HWR::cjk
