#include "engine/ink_map.h"

#include <algorithm>
#include <functional>

#include "core/result_buffers.h"

namespace HWR::engine {
namespace {

void SetRuns(stCharResultHwr& record, const std::vector<InkView>& runs) {
  record = InklessRecord(record.LineID);
  for (const InkView run : runs) AddRun(record, run);
}

std::vector<InkView> JoinTouching(const std::vector<InkView>& runs) {
  std::vector<InkView> joined;
  for (const InkView run : runs) {
    if (!joined.empty() && joined.back().data() + joined.back().size() == run.data()) {
      joined.back() = {joined.back().data(), joined.back().size() + run.size()};
    } else {
      joined.push_back(run);
    }
  }
  return joined;
}

}  // namespace

int LowerBoundIndex(std::span<const int> sorted, int value) {
  return static_cast<int>(std::ranges::lower_bound(sorted, value) - sorted.begin());
}

void InkMap::Add(int derivedStart, int sourceStart) {
  const int shift = sourceStart - derivedStart;
  if (derivedStart <= starts_.back()) {
    shifts_.back() = shift;
  } else if (shift != shifts_.back()) {
    starts_.push_back(derivedStart);
    shifts_.push_back(shift);
  }
}

const Point* InkMap::Map(const Point* pair) const {
  const auto pieces = Pieces({.RunStart = {pair}, .RunPointNum = {1}, .RunNum = 1});
  return pieces.empty() ? nullptr : pieces.front().data();
}

void InkMap::Map(stCharResultHwr& record) const { SetRuns(record, Pieces(record)); }

void InkMap::MapAndJoin(stCharResultHwr& record) const {
  SetRuns(record, JoinTouching(Pieces(record)));
}

std::vector<InkView> InkMap::Pieces(const stCharResultHwr& record) const {
  std::vector<InkView> pieces;
  for (int index = 0; index < std::min<int>(record.RunNum, kMaxRuns); ++index) {
    const InkView run = RunIn(derived_, record, index);
    if (run.empty()) continue;

    int first = OffsetOf(run, derived_);
    const int end = first + static_cast<int>(run.size());
    for (size_t stretch = StretchOf(first); first < end; ++stretch) {
      const int cut = stretch + 1 < starts_.size() ? std::min(end, starts_[stretch + 1]) : end;
      if (const InkView piece = InSource(stretch, first, cut); !piece.empty()) {
        pieces.push_back(piece);
      }
      first = cut;
    }
  }
  return pieces;
}

size_t InkMap::StretchOf(int pair) const { return LowerBoundIndex(starts_, pair + 1) - 1; }

InkView InkMap::InSource(size_t stretch, int first, int end) const {
  const auto place = [&](int pair) {
    return source_.begin() +
           std::clamp(pair + shifts_[stretch], 0, static_cast<int>(source_.size()));
  };
  return {place(first), place(end)};
}

void SortAndJoinRuns(stCharResultHwr& record) {
  std::vector<InkView> runs;
  for (int run = 0; run < record.RunNum; ++run) {
    runs.emplace_back(record.RunStart[run], record.RunPointNum[run]);
  }
  // Not stable: of two runs with one start, the exchanges decide which comes first.
  for (auto low = runs.begin(); low != runs.end(); ++low) {
    for (auto other = low + 1; other != runs.end(); ++other) {
      if (std::less()(other->data(), low->data())) std::iter_swap(low, other);
    }
  }
  SetRuns(record, JoinTouching(runs));
}

}  // namespace HWR::engine
