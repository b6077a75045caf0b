// Carries character records from an ink that was made for a recognizer (without its noise, in
// another stroke order, or cut down to one word) back to the ink that it was made from.
#pragma once

#include <vector>

#include "core/ink.h"

namespace HWR::engine {

// The index of the first element that is not below `value`; the size when all are.
int LowerBoundIndex(std::span<const int> sorted, int value);

class InkMap {
 public:
  // Until Add() says otherwise, each pair maps to the one at the same index.
  InkMap(InkView derived, InkView source) : derived_(derived), source_(source) {}

  // From pair `derivedStart` on, the derived ink is the source from `sourceStart` on. Calls come in
  // ascending order of `derivedStart`.
  void Add(int derivedStart, int sourceStart);

  // Null for a pair that has no place in the source.
  const Point* Map(const Point* pair) const;

  // Splits each run where the source is not contiguous. A run outside the derived ink is dropped,
  // and so are the pieces after the eighth.
  void Map(stCharResultHwr& record) const;

  // The same, except that a piece joins the run before it when the two touch in the source.
  void MapAndJoin(stCharResultHwr& record) const;

 private:
  std::vector<InkView> Pieces(const stCharResultHwr& record) const;
  size_t StretchOf(int pair) const;
  InkView InSource(size_t stretch, int first, int end) const;

  InkView derived_;
  InkView source_;
  std::vector<int> starts_{0};  // of the stretches that are contiguous in both inks
  std::vector<int> shifts_{0};
};

// Sorts a record's runs by their place in the ink, and joins those that touch.
void SortAndJoinRuns(stCharResultHwr& record);

}  // namespace HWR::engine
