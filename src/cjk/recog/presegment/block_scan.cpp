/*
 * Drives one join test over the line. The test answers through the join and close methods, which
 * write the shared cuts and move `last`; `Run` derives the next block's start from `last` alone.
 */
#include "cjk/recog/presegment/block_scan.h"

#include "core/language.h"

namespace HWR::cjk::presegment {
namespace {

auto JoinTestOf(int language) {
  if (IsKorean(language)) return JoinTestKor;
  if (IsJapanese(language)) return JoinTestJpn;
  return IsTraditionalChinese(language) ? JoinTestChnT : JoinTestChn;
}

}  // namespace

void BlockScan::Run(int language) {
  const auto joinTest = JoinTestOf(language);
  for (first = 0; first < StrokeNum(); first = last + 1) {
    Grow(first, joinTest);
    if (IsKorean(language) && first == StrokeNum() - 1 && IsKoreanAfterthought(strokes)) {
      MarkDelayed(first);
    }
  }
}

void BlockScan::Grow(int start, JoinTest joinTest) {
  first = last = start;
  box = scanBox = First().adjBox;
  for (current = first + 1; current < WindowEnd(); ++current) {
    if (joinTest(*this) == Verdict::kClose) break;
    // Only after the test, which must see both boxes without the candidate.
    scanBox.Include(CandidateBox());
    if (HasJoined()) box = scanBox;
  }
}

void BlockScan::JoinFrom(int from) {
  // Entry `current - 1` is the boundary before the candidate: from 3 with candidate 6, entries 3
  // to 5 are cleared.
  std::fill(cuts_.begin() + from, cuts_.begin() + current, Cut::kNo);
  last = current;
}

Verdict BlockScan::Close() {
  cuts_[current - 1] = Cut::kYes;
  return Verdict::kClose;
}

Verdict BlockScan::CloseAfter(int stroke) {
  cuts_[stroke] = Cut::kYes;
  last = stroke;
  return Verdict::kClose;
}

Verdict BlockScan::CloseAsDelayed() {
  MarkDelayed(current);
  return CloseAfter(current - 1);
}

Verdict BlockScan::CloseAlone(int resume) {
  cuts_[current] = Cut::kYes;
  // `Run` goes on at `last + 1`, which is then `resume`.
  last = resume - 1;
  return Close();
}

}  // namespace HWR::cjk::presegment
