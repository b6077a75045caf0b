// The ranked readings of one piece of ink: as the recognizer gives them, and as the rules edit
// them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "scr/work_buffer.h"

namespace HWR {
namespace cjk {

using scr::kNoCode;
inline constexpr uint16_t kNoDistance = 0xFFFF;
inline constexpr int kAbsent = -1;  // as a rank

inline constexpr int kRecognizedCandidates = 10;  // asked of the recognizer
inline constexpr int kSlotCandidates = 15;        // with room for what the rules insert

template <size_t N, typename T>
constexpr std::array<T, N> FilledArray(T value) {
  std::array<T, N> values{};
  values.fill(value);
  return values;
}

}  // namespace cjk

// What the recognizer made of one span of stroke groups. A new record is "not recognized".
struct stTempRecInfor {
  std::array<char16_t, cjk::kRecognizedCandidates> codes =
      cjk::FilledArray<cjk::kRecognizedCandidates>(cjk::kNoCode);
  std::array<uint16_t, cjk::kRecognizedCandidates> dists =
      cjk::FilledArray<cjk::kRecognizedCandidates>(cjk::kNoDistance);

  constexpr bool IsRecognized() const { return codes[0] != cjk::kNoCode; }
  constexpr int Count() const {
    return static_cast<int>(std::ranges::find(codes, cjk::kNoCode) - codes.begin());
  }

  friend bool operator==(const stTempRecInfor&, const stTempRecInfor&) = default;
};

namespace cjk {

// Fifteen fixed entries and a count, best first; a lower distance is better.
//
// The entries behind the count are live data. The distance thresholds leave the codes that they
// drop there, and later rules take them up again: to shorten a list, lower `candNum` and nothing
// else. Distances belong to ranks, not to codes: they stay put when codes are exchanged or
// regrouped, so they need not ascend. An edit at a rank outside the fifteen changes nothing.
struct CandidateList {
  std::array<char16_t, kSlotCandidates> codes = FilledArray<kSlotCandidates>(kNoCode);
  std::array<uint16_t, kSlotCandidates> dists = FilledArray<kSlotCandidates>(kNoDistance);
  int candNum = 0;

  // `candNum`, safe as a bound.
  constexpr int Count() const { return std::clamp(candNum, 0, kSlotCandidates); }
  constexpr std::u16string_view Codes() const {
    return {codes.data(), static_cast<size_t>(Count())};
  }
  constexpr char16_t Best() const { return codes[0]; }
  // Whatever the count; kNoCode and kNoDistance outside the fifteen.
  constexpr char16_t CodeAt(int rank) const { return IsRank(rank) ? codes[rank] : kNoCode; }
  constexpr uint16_t DistAt(int rank) const { return IsRank(rank) ? dists[rank] : kNoDistance; }

  // The first rank of a code, or kAbsent. Neither search records an error.
  constexpr int Find(char16_t code) const { return RankIn(Codes(), code); }
  constexpr int FindIncludingDropped(char16_t code) const {
    return RankIn({codes.data(), codes.size()}, code);
  }
  constexpr bool Contains(char16_t code) const { return Find(code) != kAbsent; }

  // These two start a new list: nothing of the old one is left behind the count.
  void ClearCandidates() { *this = {}; }
  void SetCandidates(const stTempRecInfor& result);
  // Sets the count to the number of codes before the first kNoCode, at most `limit`, and returns
  // it.
  int Recount(int limit = kRecognizedCandidates);

  // Shifts the counted entries from `rank` on down by one, which leaves `rank` doubled, and counts
  // one more. The last entry of a full list falls off.
  void OpenRank(int rank);
  // The new code inherits the distance at `rank`; the code that it displaces gets one more.
  void InsertAt(int rank, char16_t code);
  // The new code gets the distance at `rank` plus one.
  void InsertAfter(int rank, char16_t code);
  void ExchangeCodes(int rankA, int rankB);

  // Both exchange the code up to `rank` when it stands lower and leave it when it stands higher;
  // they differ for an absent code. They return the code now at `rank`.
  char16_t RaiseOrInsert(char16_t code, int rank);
  char16_t RaiseOrReplace(char16_t code, int rank);

  // Regroup the first `count` codes; members and others each keep their order. The result is
  // MakeArrange's.
  int MoveToFront(std::u16string_view set, int count);
  int MoveToBack(std::u16string_view set, int count);
  int MoveToFront(std::u16string_view set) { return MoveToFront(set, candNum); }
  int MoveToBack(std::u16string_view set) { return MoveToBack(set, candNum); }

  static constexpr bool IsRank(int rank) { return rank >= 0 && rank < kSlotCandidates; }

  friend bool operator==(const CandidateList&, const CandidateList&) = default;

 private:
  static constexpr int RankIn(std::u16string_view list, char16_t code) {
    const size_t rank = list.find(code);
    return rank == std::u16string_view::npos ? kAbsent : static_cast<int>(rank);
  }

  std::span<char16_t> FirstCodes(int count);
  void TrailDistance(int rank);
};

}  // namespace cjk
}  // namespace HWR
