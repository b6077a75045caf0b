// The nearest few of the clusters or classes that a search meets.
#pragma once

#include <array>
#include <span>

#include "scr/vector_math.h"
#include "scr/work_buffer.h"

namespace HWR::scr {

// Unsorted while it fills, and sorted from then on. How a newcomer's place is found decides the
// order of ties, so each search names its way.
class NearestList {
 public:
  enum class Placement { kAfterTies, kByHalving };

  NearestList() = default;
  // The capacity is 1 to kMaxResults.
  NearestList(int capacity, Placement placement) : capacity_(capacity), placement_(placement) {}

  // Offers an index that is not listed.
  void Add(Match match);
  // Offers an index that may be listed already, and then keeps the smaller distance.
  void AddOrImprove(Match match);
  // Sorts a list that has not become full. Call it once, after the last offer.
  void Finish();

  std::span<const Match> Matches() const { return std::span(matches_).first(size_); }

 private:
  bool IsFull() const { return size_ == capacity_; }
  int findFineCandidatePos(uint32_t distance) const;
  int PlaceAfterTies(uint32_t distance, int end) const;
  void MoveUp(Match match, int from, int to);

  std::array<Match, kMaxResults> matches_{};
  int size_ = 0;
  int capacity_ = 1;
  Placement placement_ = Placement::kAfterTies;
};

}  // namespace HWR::scr
