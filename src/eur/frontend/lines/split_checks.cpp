/*
 * Judges whether dividing a line into two is justified. Both parts are projected onto the line's
 * direction and reduced to separate stretches of covered length, and those are compared for
 * overlap. The parts pass when they lie far enough apart, each looks like text, and they run above
 * one another instead of side by side. The search for consecutive runs serves the caller in
 * finding the two parts.
 */
#include <algorithm>

#include "eur/frontend/lines/line_clustering.h"

namespace HWR::frontend {
namespace {

double CoveredLength(std::span<const Extent> coverage) {
  double length = 0;
  for (const Extent& extent : coverage) length += extent.Length();
  return length;
}

double SharedLength(const Extent& first, const Extent& second) {
  return std::max(0.0, std::min(first.high, second.high) - std::max(first.low, second.low));
}

double SharedLength(std::span<const Extent> first, std::span<const Extent> second) {
  double length = 0;
  while (!first.empty() && !second.empty()) {
    length += SharedLength(first.front(), second.front());
    // The extent that ends sooner cannot meet anything further on in the other list, so it is
    // dropped. For 0 to 10 and 20 to 30 against 5 to 25 the sum is 5 + 5 = 10. Both lists must be
    // sorted and free of overlaps.
    auto& endsSooner = first.front().high < second.front().high ? first : second;
    endsSooner = endsSooner.subspan(1);
  }
  return length;
}

// Both fill their spans, and lie over each other for a good part of them.
bool AreStacked(std::span<const Extent> first, std::span<const Extent> second) {
  const double firstLength = CoveredLength(first);
  const double secondLength = CoveredLength(second);
  const double shared = SharedLength(first, second);
  // The shared length must reach a fifth of at least one part. With lengths of 100 and 500,
  // sharing 30 is enough.
  if (shared < 0.2 * firstLength && shared < 0.2 * secondLength) return false;

  const Extent firstSpan{first.front().low, first.back().high};
  const Extent secondSpan{second.front().low, second.back().high};
  // A part that covers less than a quarter of its span is too scattered to be a line.
  if (0.25 * firstSpan.Length() > firstLength || 0.25 * secondSpan.Length() > secondLength) {
    return false;
  }
  const Extent both{std::min(firstSpan.low, secondSpan.low),
                    std::max(firstSpan.high, secondSpan.high)};
  // Spans from 0 to 100 and from 80 to 200 share 20, less than a fifth of the 200 they take up
  // together, so they count as side by side.
  return 0.2 * both.Length() <= SharedLength(firstSpan, secondSpan);
}

}  // namespace

LineCluster LongestConsecutiveRun(std::span<const SplitStroke* const> strokes) {
  std::span<const SplitStroke* const> best;
  size_t start = 0;
  // The loop goes one past the last stroke to close the final run. Of equally long runs the first
  // is kept, and an empty list gives an empty cluster.
  for (size_t end = 1; end <= strokes.size(); ++end) {
    if (end < strokes.size() && strokes[end]->index == strokes[end - 1]->index + 1) continue;
    if (end - start > best.size()) best = strokes.subspan(start, end - start);
    start = end;
  }
  LineCluster run;
  for (const SplitStroke* stroke : best) AddStrokeToCluster(run, *stroke);
  return run;
}

std::vector<Extent> ProjectedCoverage(const LineCluster& cluster, const LineEquation& line) {
  std::vector<Extent> extents;
  for (const SplitStroke* stroke : cluster.strokes) {
    extents.push_back(ProjectStrokeExtent(line, *stroke));
  }
  // Merging looks only at the last stretch, which works because the extents come in order.
  std::ranges::stable_sort(extents, CompareExtent);

  std::vector<Extent> coverage;
  for (const Extent& extent : extents) {
    // Extents that just touch are merged: 0 to 10, 10 to 15 and 20 to 25 become 0 to 15 and 20 to
    // 25.
    if (coverage.empty() || extent.low > coverage.back().high) {
      coverage.push_back(extent);
    } else {
      coverage.back().high = std::max(coverage.back().high, extent.high);
    }
  }
  return coverage;
}

bool IsSoundSplit(double spread, const LineCluster& line, const LineCluster& first,
                  const LineCluster& second, const LineEquation& direction) {
  const auto rmsOf = [&](const LineCluster& ink) {
    return RmsResidual(ink, LineThroughCentroid(ink, direction));
  };
  const auto looksLikeText = [&](const LineCluster& part) {
    return rmsOf(part) >= 0.3 * rmsOf(line) && part.StrokeCount() >= 4 && part.turnCount >= 15;
  };
  // AreStacked reads the first and last stretch of each part, so it has to come after the text
  // checks, which guarantee at least four strokes in both.
  return CentroidOffsetDistance(first, second, direction) >= 1.5 * spread && looksLikeText(first) &&
         looksLikeText(second) &&
         AreStacked(ProjectedCoverage(first, direction), ProjectedCoverage(second, direction));
}

}  // namespace HWR::frontend
