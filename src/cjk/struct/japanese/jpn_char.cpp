/*
 * Adds the neighbours' sizes and offsets to a candidate, and edits its list by rank. The sizes are
 * copied once, so they hold while rules reorder the codes.
 */
#include "cjk/struct/japanese/jpn_char.h"

#include <algorithm>

namespace HWR::structural {

JpnChar::JpnChar(const StructChar& character)
    : Candidate(character),
      source(character),
      height(Height()),
      bandHeight(band.Height()),
      prevCode(prev ? prev->code : u'\0'),
      prevHeight(prev ? prev->Height() : 0),
      prevTop(prev ? prev->top : 0),
      prevBottom(prev ? prev->bottom : 0),
      nextCode(next ? next->code : u'\0'),
      nextHeight(next ? next->Height() : 0),
      nextTop(next ? next->top : 0),
      nextBottom(next ? next->bottom : 0),
      belowPrev(top - prevTop),
      belowNext(top - nextTop) {}

Verdict JpnChar::Exchange(char16_t other, int percent) {
  const int otherRank = tpl.Find(other);
  if (otherRank == cjk::kAbsent || otherRank == rank) return kGoOn;
  const auto [better, worse] = std::minmax(rank, otherRank);
  // Set before the raise, while both ranks still hold: with the candidate at rank 0 and distance
  // 200, the look-alike at rank 2 and 110 percent, rank 2 gets 220.
  tpl.dists[worse] = ScaledDistance(tpl.dists[better], percent);
  return otherRank > rank ? RaiseOrInsert(other) : kGoOn;
}

Verdict JpnChar::Insert(char16_t other) {
  RaiseOrInsert(other);
  // At the last rank there is no next one to tie with.
  if (tpl.IsRank(rank + 1)) tpl.dists[rank + 1] = tpl.dists[rank];
  return kGoOn;
}

Verdict JpnChar::KeepAndStop() {
  ++keptNum;
  return kDisposed;
}

uint16_t ScaledDistance(uint16_t distance, int percent) {
  // The cap must come before the cast, which would wrap. Division truncates, so 5 at 110 percent
  // stays 5.
  return static_cast<uint16_t>(std::min(distance * percent / 100, cjk::kNoDistance - 1));
}

void RemoveRank(cjk::CandidateList& list, int rank) {
  const int last = list.Count() - 1;
  // Code and distance move together, so the remaining candidates keep their own distances.
  for (int to = rank; to < last; ++to) {
    list.codes[to] = list.codes[to + 1];
    list.dists[to] = list.dists[to + 1];
  }
  list.codes[last] = cjk::kNoCode;
  list.dists[last] = cjk::kNoDistance;
  list.candNum = last;
}

}  // namespace HWR::structural
