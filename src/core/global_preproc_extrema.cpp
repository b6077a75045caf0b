// Peaks and valleys, of a profile and of a trace. Both are a sequence of values by index.
#include <algorithm>
#include <cstdlib>

#include "core/global_preproc.h"

namespace HWR {
namespace {

using enum ExtremumType;

// Reports an extremum once the values have turned away from it. Of a plateau it gives the first
// index.
class TurnDetector {
 public:
  explicit TurnDetector(int firstValue) : previous_(firstValue) {}

  // True when this value has confirmed an extremum.
  bool Feed(int index, int value, std::vector<Extremum>& list) {
    // An equal value must not touch the pending entry, or a plateau would report its last index
    // instead of its first.
    if (value == previous_) return false;
    const ExtremumType heading = value > previous_ ? kPeak : kValley;
    // The values 5, 7, 9, 9, 6 report a peak at index 2 once the 6 arrives. The first heading has
    // nothing to turn from, so it reports nothing, and the last pending extremum is never
    // reported: callers append an end entry instead.
    const bool turned = pending_.type != kStart && pending_.type != heading;
    if (turned) list.push_back(pending_);
    pending_ = {heading, index};
    previous_ = value;
    return turned;
  }

 private:
  int previous_;
  Extremum pending_{kStart, 0};
};

auto ValuesOf(const Profile& profile) {
  return [&profile](const Extremum& at) -> int {
    // The two ends of a list carry the limits of the range, which may lie off the grid; those read
    // as empty cells.
    return InRange(at.index, 0, kShapeGrid - 1) ? profile[at.index] : kEmptyCell;
  };
}

auto ValuesOf(Stroke trace) {
  // No bounds check here: each index in the list must be a position in the trace.
  return [trace](const Extremum& at) -> int { return trace[at.index].y; };
}

bool IsKept(const Extremum& entry) { return entry.type != kRemoved; }

// Makes each end the opposite of its neighbour, so that the whole list alternates.
void TypeTheEnds(std::span<Extremum> list) {
  if (list.size() < 2) return;
  const auto opposite = [](const Extremum& next) { return next.type == kValley ? kPeak : kValley; };
  // The front is set first and the back may depend on it: a list of only two entries becomes a
  // valley and a peak.
  list.front().type = opposite(list[1]);
  list.back().type = opposite(list[list.size() - 2]);
}

// Removes neighbours in pairs, the smaller of two adjoining swings first.
void RemoveSmallSwings(std::span<Extremum> list, auto value, int threshold) {
  // Removing two neighbours at a time keeps peaks and valleys alternating. With a threshold of 3,
  // the values 0, 10, 8, 20 lose 10 and 8, as their swing of 2 is smaller than the 12 that
  // follows. In 10, 8, 9, 0 the swing after the 8 is the smaller one, so 8 and 9 go, and 10 is
  // then compared with 0.
  const auto swing = [&](size_t a, size_t b) { return std::abs(value(list[a]) - value(list[b])); };
  for (size_t a = 0; a + 1 < list.size(); ++a) {
    if (!IsKept(list[a])) continue;
    for (size_t b = a + 1; b < list.size() && swing(a, b) <= threshold; b += 2) {
      if (b + 1 == list.size() || swing(a, b) <= swing(b, b + 1)) {
        list[a].type = list[b].type = kRemoved;
        break;
      }
      list[b].type = list[b + 1].type = kRemoved;
    }
  }
}

// Where an end is gone already, the outermost entry left goes in its place, unless it stands clear
// of the removed entries of the other kind.
void RemoveEnds(std::span<Extremum> list, auto value, int threshold) {
  const int count = static_cast<int>(list.size());
  // Steps of two visit just the entries of the opposite kind. Nothing lies outwards of an end that
  // is still in place, so the loop does not run and that end is removed whatever the threshold.
  const auto blendsIn = [&](int entry, int outwards) {
    for (int other = entry + outwards; InRange(other, 0, count - 1); other += 2 * outwards) {
      if (std::abs(value(list[entry]) - value(list[other])) > threshold) return false;
    }
    return true;
  };

  const int first = static_cast<int>(std::ranges::find_if(list, IsKept) - list.begin());
  if (first < count && first % 2 == 0 && blendsIn(first, -1)) list[first].type = kRemoved;

  // This search runs after the first removal, so it may find no entry left; the test for a
  // negative index covers that.
  int last = count - 1;
  while (last >= 0 && !IsKept(list[last])) --last;
  if (last >= 0 && blendsIn(last, 1)) list[last].type = kRemoved;
}

}  // namespace

std::vector<Extremum> GlobalPreproc::GetPeakValleyPoints(const Profile& profile, CellRange range,
                                                         int& emptyRuns) {
  std::vector<Extremum> list{{kStart, range.lo}};
  emptyRuns = 0;
  TurnDetector detector(ValuesOf(profile)(list.front()));
  // Empty cells are counted but not fed, so the values on both sides of a gap are compared
  // directly: 3, empty, empty, 4 is one run and a plain rise. A run is counted at its first cell,
  // so one that already covers the start of the range is not counted.
  for (int i = std::max(range.lo + 1, 1); i <= std::min(range.hi, kShapeGrid - 1); ++i) {
    if (profile[i] != kEmptyCell) {
      detector.Feed(i, profile[i], list);
    } else if (profile[i - 1] != kEmptyCell) {
      ++emptyRuns;
    }
  }
  list.push_back({kEnd, range.hi});
  return list;
}

void GlobalPreproc::ConfirmPeakValleyPoints(const Profile& profile, std::span<Extremum> list,
                                            CellRange values) {
  // Values from 0 to 63 give a threshold of 6. A range of fewer than ten values gives 1, not 0.
  // The order below matters: the swings need typed, alternating ends, and the removal of the ends
  // depends on which entries the swings have left.
  const int tenth = values.Length() / 10;
  const int threshold = tenth == 0 ? 1 : tenth;
  TypeTheEnds(list);
  CheckPeakValleyPointsDistance1(profile, list, threshold);
  CheckPeakValleyPointsDistance2(profile, list, threshold);
}

void GlobalPreproc::CheckPeakValleyPointsDistance1(const Profile& profile, std::span<Extremum> list,
                                                   int threshold) {
  RemoveSmallSwings(list, ValuesOf(profile), threshold);
}

void GlobalPreproc::CheckPeakValleyPointsDistance2(const Profile& profile, std::span<Extremum> list,
                                                   int threshold) {
  RemoveEnds(list, ValuesOf(profile), threshold);
}

GlobalPreproc::BoundaryTurns GlobalPreproc::IsBoundarySmoothEx(const Profile& profile,
                                                               CellRange range) {
  BoundaryTurns turns;
  std::vector<Extremum> list = GetPeakValleyPoints(profile, range, turns.emptyRuns);
  // An empty value range gives a negative threshold, so every swing counts. The limits of
  // IsBoundarySmooth are set for that.
  ConfirmPeakValleyPoints(profile, list, {65535, 0});
  // The ends were typed as peak or valley too, but with a negative threshold no swing is removed,
  // and both ends then go. What is counted are the inner extrema alone.
  turns.valleys = static_cast<int>(std::ranges::count(list, kValley, &Extremum::type));
  turns.peaks = static_cast<int>(std::ranges::count(list, kPeak, &Extremum::type));
  return turns;
}

int GlobalPreproc::getThreshForExtremePnt(StrokeRecords strokes) {
  int tallest = 0;
  for (const stStrokeInfoHcr& stroke : strokes)
    tallest = std::max(tallest, stroke.box.Height() + 1);
  const int span = BoxOf(strokes).Height();
  // With a tallest stroke of 40, a span of 100 gives 10, a quarter of that stroke, while a span of
  // 60 gives 6, a tenth of the whole.
  return span >= 2 * tallest ? tallest >> 2 : (span + 1) / 10;
}

int GlobalPreproc::getKeyPointInfo(Stroke trace, const RectHcr& box, int minHeight, int maxCount,
                                   std::vector<Extremum>& list) {
  list.push_back({kStart, 0});
  const int pointNum = static_cast<int>(trace.size());
  if (pointNum <= 1 || box.Height() + 2 < minHeight) return 1;

  TurnDetector detector(trace.front().y);
  for (int i = 1; i < pointNum; ++i) {
    // With a limit of 128, the scan stops at 127 entries, and the caller's end entry is the last
    // that fits.
    if (detector.Feed(i, trace[i].y, list) && std::ssize(list) + 1 >= maxCount) return i;
  }
  return pointNum;
}

void GlobalPreproc::deleteSmallValleyOrPeak(Stroke trace, std::span<Extremum> list, int threshold) {
  RemoveSmallSwings(list, ValuesOf(trace), threshold);
}

void GlobalPreproc::setErrTypeFlagForKeyPnt(Stroke trace, std::span<Extremum> list, int threshold) {
  RemoveEnds(list, ValuesOf(trace), threshold);
}

int GlobalPreproc::getValleyNum(Stroke trace, std::span<const Extremum> list, int gap) {
  int count = 0;
  int reach = 0;
  for (size_t i = 1; i + 1 < list.size(); ++i) {
    if (list[i].type != kPeak) continue;
    // With a gap of 5 and a reach of 50, a low point at x 41 counts and one at 40 does not. The
    // two ends are left out of the loop, since their kinds were only assigned.
    if (const int x = trace[list[i].index].x; reach < x + 2 * gap) {
      ++count;
      reach = std::max(reach, x);
    }
  }
  return count;
}

GlobalPreproc::TraceTurns GlobalPreproc::CountTurns(Stroke trace, const RectHcr& box,
                                                    int threshold) {
  std::vector<Extremum> list;
  const int stop = getKeyPointInfo(trace, box, threshold, kMaxKeyPoints, list);
  list.push_back({kEnd, stop - 1});

  TraceTurns result{.keyPoints = static_cast<int>(list.size())};
  // A trace of one point or none stops at 1, which puts the end entry at index 0 and leaves a list
  // of two. This test then keeps an empty trace from being read.
  if (result.keyPoints > 2) {
    TypeTheEnds(list);
    deleteSmallValleyOrPeak(trace, list, threshold);
    setErrTypeFlagForKeyPnt(trace, list, threshold);
    result.turns = getValleyNum(trace, list, threshold);
  }
  return result;
}

}  // namespace HWR
