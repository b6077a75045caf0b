/*
 * Edits a ranked list in place, keeping codes and distances in parallel arrays. The insertions
 * open a gap with OpenRank, write the code and let TrailDistance set the distance behind it. The
 * Raise methods first look for the code among the counted entries and exchange codes alone, while
 * the Move methods hand a span of the codes to MakeArrange.
 */
#include "cjk/common/candidate_list.h"

#include <utility>

#include "core/arrange.h"

namespace HWR::cjk {

void CandidateList::SetCandidates(const stTempRecInfor& result) {
  ClearCandidates();
  candNum = result.Count();
  std::copy_n(result.codes.begin(), candNum, codes.begin());
  std::copy_n(result.dists.begin(), candNum, dists.begin());
}

int CandidateList::Recount(int limit) {
  const std::span<char16_t> counted = FirstCodes(limit);
  // Scans the slots and not the old count, so dropped codes count again: A, B, C with a candNum of
  // 1 gives 3.
  candNum = static_cast<int>(std::ranges::find(counted, kNoCode) - counted.begin());
  return candNum;
}

void CandidateList::OpenRank(int rank) {
  if (!IsRank(rank)) return;
  candNum = std::min(Count() + 1, kSlotCandidates);
  for (int to = candNum - 1; to > rank; --to) {
    codes[to] = codes[to - 1];
    dists[to] = dists[to - 1];
  }
}

void CandidateList::InsertAt(int rank, char16_t code) {
  if (!IsRank(rank)) return;
  OpenRank(rank);
  codes[rank] = code;
  // Inserting at rank 1 of the distances 10, 40, 90 gives 10, 40, 40, 90 once opened and 10, 40,
  // 41, 90 here.
  TrailDistance(rank);
}

void CandidateList::InsertAfter(int rank, char16_t code) {
  if (!IsRank(rank) || !IsRank(rank + 1)) return;
  OpenRank(rank + 1);
  codes[rank + 1] = code;
  TrailDistance(rank);
}

void CandidateList::ExchangeCodes(int rankA, int rankB) {
  if (IsRank(rankA) && IsRank(rankB)) std::swap(codes[rankA], codes[rankB]);
}

char16_t CandidateList::RaiseOrInsert(char16_t code, int rank) {
  // A code that was dropped behind the count is absent to Find, so it is inserted anew.
  const int found = Find(code);
  if (found == kAbsent) {
    InsertAt(rank, code);
  } else if (found > rank) {
    ExchangeCodes(found, rank);
  }
  return CodeAt(rank);
}

char16_t CandidateList::RaiseOrReplace(char16_t code, int rank) {
  if (!IsRank(rank)) return kNoCode;
  const int found = Find(code);
  if (found == kAbsent) {
    codes[rank] = code;
  } else if (found > rank) {
    ExchangeCodes(found, rank);
  }
  return codes[rank];
}

int CandidateList::MoveToFront(std::u16string_view set, int count) {
  return MakeArrange(FirstCodes(count), set, Toward::kFront);
}

int CandidateList::MoveToBack(std::u16string_view set, int count) {
  return MakeArrange(FirstCodes(count), set, Toward::kBack);
}

std::span<char16_t> CandidateList::FirstCodes(int count) {
  return std::span(codes).first(static_cast<size_t>(std::clamp(count, 0, kSlotCandidates)));
}

// Puts the next rank just behind this one.
void CandidateList::TrailDistance(int rank) {
  // Adding one to kNoDistance would wrap to 0, the best distance there is.
  if (IsRank(rank + 1) && dists[rank] != kNoDistance) {
    dists[rank + 1] = static_cast<uint16_t>(dists[rank] + 1);
  }
}

}  // namespace HWR::cjk
