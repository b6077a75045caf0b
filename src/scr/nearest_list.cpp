/*
 * Keeps the closest matches of a search in a fixed array. Entries are appended as they come until
 * the capacity is reached; that triggers a sort, and from then on the last entry is the worst and
 * sets the limit that a newcomer must beat.
 */
#include "scr/nearest_list.h"

#include <algorithm>

namespace HWR::scr {

void NearestList::Add(Match match) {
  if (!IsFull()) {
    matches_[size_++] = match;
    if (IsFull()) SCRRecogCommon::ResortCandidateSet(std::span(matches_).first(size_));
  } else if (match.distance < matches_[size_ - 1].distance) {
    MoveUp(match, size_ - 1, findFineCandidatePos(match.distance));
  }
}

void NearestList::AddOrImprove(Match match) {
  if (IsFull() && match.distance >= matches_[size_ - 1].distance) return;

  const auto listed = Matches();
  const int at =
      static_cast<int>(std::ranges::find(listed, match.index, &Match::index) - listed.begin());
  if (at == size_) {
    Add(match);
  } else if (match.distance < matches_[at].distance) {
    // A full list is sorted, so the improved entry moves up, and only places before its old one
    // need searching. A filling list is unsorted, so the entry is replaced where it stands.
    MoveUp(match, at, IsFull() ? PlaceAfterTies(match.distance, at) : at);
  }
}

void NearestList::Finish() {
  if (!IsFull()) SCRRecogCommon::ResortCandidateSet(std::span(matches_).first(size_));
}

int NearestList::findFineCandidatePos(uint32_t distance) const {
  if (placement_ == Placement::kAfterTies) return PlaceAfterTies(distance, size_);

  int low = 0;
  for (int high = size_ - 1; low <= high;) {
    const int middle = (low + high) / 2;
    // Stops at whichever tie it meets first: for 20 in 10, 20, 20, 20, 30 it returns 2, amid the
    // ties.
    if (matches_[middle].distance == distance) return middle;
    if (matches_[middle].distance < distance) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

int NearestList::PlaceAfterTies(uint32_t distance, int end) const {
  while (end > 0 && distance < matches_[end - 1].distance) --end;
  return end;
}

// Drops the entry at `from` and makes room for the match at `to`.
void NearestList::MoveUp(Match match, int from, int to) {
  std::shift_right(matches_.begin() + to, matches_.begin() + from + 1, 1);
  matches_[to] = match;
}

}  // namespace HWR::scr
