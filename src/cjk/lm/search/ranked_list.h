// The best few of many: the one container behind beams, lattice columns and result lists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace HWR::lm {

// Ascends by the entries' `score`. Equal scores keep the order in which they came.
template <typename Entry, int Capacity>
class RankedList {
 public:
  int size() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  bool IsFull() const { return size() == Capacity; }

  // Who changes a score calls Rerank() before the next insertion.
  Entry& operator[](int rank) { return entries_[rank]; }
  const Entry& operator[](int rank) const { return entries_[rank]; }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool Admits(int64_t score) const { return !IsFull() || score < entries_.back().score; }

  // The rank that an entry of this score would get.
  int PlaceOf(int64_t score) const {
    return static_cast<int>(std::ranges::upper_bound(entries_, score, {}, &Entry::score) - begin());
  }

  // False when the list is full and the entry is no better than its last.
  bool Insert(Entry entry) {
    if (!Admits(entry.score)) return false;
    if (IsFull()) entries_.pop_back();
    const int place = PlaceOf(entry.score);
    entries_.insert(entries_.begin() + place, std::move(entry));
    return true;
  }

  void Rerank() { std::ranges::stable_sort(entries_, {}, &Entry::score); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace HWR::lm
