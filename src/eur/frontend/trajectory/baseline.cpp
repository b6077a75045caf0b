/*
 * Estimates the upper line and the base line from how often the pen passes each row. SetZone does
 * the common work: it gets the number of turning points, builds the histogram, lets the given
 * function choose a band of rows and turns that band back into heights of the ink. The two public
 * estimates differ in when they fall back on the default zone and in how far they stretch the
 * dense band upward.
 */
#include "eur/frontend/trajectory/baseline.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "eur/frontend/trajectory/extremes.h"

namespace HWR {
namespace {

using eur::LineInk;

// How often the pen passes each row of the ink.
struct RowHistogram {
  int firstY = 0;
  std::vector<int> counts;
  int peak = 0;

  int Rows() const { return static_cast<int>(counts.size()); }

  // Over the heights from `fromY` to `toY`; those outside the ink count 0.
  float Mean(int fromY, int toY) const {
    if (toY < fromY) return 0;
    int64_t sum = 0;
    for (int row = std::max(fromY - firstY, 0); row <= std::min(toY - firstY, Rows() - 1); ++row) {
      sum += counts[row];
    }
    // Divides by the range asked for, not by the rows found: four rows of 4 within a range of
    // eight give a mean of 2.
    return static_cast<float>(sum) / static_cast<float>(toY - fromY + 1);
  }
  float Mean() const { return Mean(firstY, firstY + Rows() - 1); }
};

// In rows of the histogram.
struct Band {
  int start;
  int end;
};

RowHistogram GetBaseLine_YHistogram(const LineInk& line) {
  const RectHcr box = line.Bounds();
  // One entry per row and one more, so that a run ending in the last row can still be closed.
  std::vector<int> changes(box.Height() + 2);  // from each row to the next
  const auto count = [&](int fromY, int toY) {
    ++changes[fromY - box.MinY];
    --changes[toY - box.MinY + 1];
  };

  const int firstY = line.strokes.front().points.front().y;
  count(firstY, firstY);
  for (const eur::LineStroke& stroke : line.strokes) {
    int y = stroke.points.front().y;
    for (const Point next : stroke.points) {
      // A segment leaves out the row it ends in, which the next segment or the closing count
      // supplies. Heights 2, 5, 3 give rows 2 to 5 the counts 1, 1, 2, 1, so a turning point
      // counts once.
      if (next.y > y) count(y, next.y - 1);
      if (next.y < y) count(next.y + 1, y);
      y = next.y;
    }
    count(y, y);
  }

  changes.pop_back();
  // The running sum turns the changes into the counts themselves.
  std::partial_sum(changes.begin(), changes.end(), changes.begin());
  const int peak = std::ranges::max(changes);
  return {box.MinY, std::move(changes), peak};
}

Band DefaultZone(const RowHistogram& rows) { return {rows.Rows() / 3, rows.Rows() - 1}; }

// From the first to the last of up to three runs of rows that reach the threshold and hold the
// peak. A run ends on the row after it; one that never ends counts only when it is alone.
Band DenseBand(const RowHistogram& rows, float threshold) {
  Band band{0, rows.Rows() - 1};
  int runs = 0;
  bool inRun = false;
  bool holdsPeak = false;
  for (int row = 0; row < rows.Rows() && runs < 3; ++row) {
    const bool isDense = static_cast<float>(rows.counts[row]) >= threshold;
    // A new run moves the start until one that holds the peak has ended. With threshold 3, the
    // counts 1 4 1 6 1 first set it to 1, then to 3, and the band is 3 to 4.
    if (isDense && !inRun && runs == 0) band.start = row;
    if (!isDense && holdsPeak) {
      band.end = row;
      ++runs;
    }
    holdsPeak = isDense && (holdsPeak || rows.counts[row] == rows.peak);
    inRun = isDense;
  }
  return band;
}

Band GrownUpward(Band band, double factor) {
  // The lower end stays: rows 10 to 20 with a factor of 1.4 become 6 to 20.
  return {std::max(0, static_cast<int>(band.end - (band.end - band.start) * factor)), band.end};
}

Band LatinZone(const RowHistogram& rows, int extremeCount, const stBaselineHcr& guess) {
  if (extremeCount <= 2) return DefaultZone(rows);

  float mean = rows.Mean();
  double growth = 1.4;
  if (mean > 4.0 && extremeCount >= 6 && 1.8 * mean < rows.peak) {
    // For a peak far above the mean, the threshold is taken afresh around the zone guessed
    // earlier. The guess is in heights, as Mean expects, and still holds its old values, because
    // SetZone writes the zone only afterwards.
    mean = rows.Mean(guess.upperLine / 2, guess.baseLine);
    growth = 1.6;
  }
  if (mean < 3.55 && rows.peak < 8) return DefaultZone(rows);
  return GrownUpward(DenseBand(rows, mean), growth);
}

Band GetBaseLine_ComputePosition(const RowHistogram& rows, int extremeCount) {
  const float mean = rows.Mean();
  if (extremeCount < 3 || rows.peak < 3 || mean < 1.4) return DefaultZone(rows);
  const Band band = DenseBand(rows, mean);
  // Only a line with fewer than ten turning points has its band stretched.
  return extremeCount < 10 ? GrownUpward(band, 1.4) : band;
}

template <typename FindZone>
bool SetZone(LineInk& line, FindZone findZone) {
  // Must come first, as the histogram reads the first stroke without asking.
  if (line.strokes.empty()) return false;
  const std::optional<int> extremeCount = PreprocHMM::DirectionNormByExtremePnt(line);
  if (!extremeCount) return false;

  const RowHistogram rows = GetBaseLine_YHistogram(line);
  const Band zone = findZone(rows, *extremeCount);
  line.baseline.upperLine = rows.firstY + zone.start;
  line.baseline.baseLine = rows.firstY + zone.end;
  return true;
}

}  // namespace

bool PreprocHMM::GetBaseLine(LineInk& line) {
  return SetZone(line, [&line](const RowHistogram& rows, int extremeCount) {
    return LatinZone(rows, extremeCount, line.baseline);
  });
}

bool PreprocHMMARA::GetBaseLine(LineInk& line) {
  return SetZone(line, GetBaseLine_ComputePosition);
}

}  // namespace HWR
