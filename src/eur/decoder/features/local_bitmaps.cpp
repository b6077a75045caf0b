/*
 * Counts the reference ink near a point in several ways. The constructor flattens all strokes into
 * samples, each with the votes of the step that leaves it, and sorts them by x. A query then finds
 * its range of columns by binary search, drops the samples too far above or below, and adds up the
 * rest by cell or by quadrant. AngleBitmap stands apart and looks at a single step only.
 */
#include "eur/decoder/features/local_bitmaps.h"

#include <algorithm>
#include <cstdlib>

#include "core/error.h"

namespace HWR::HMMFeature {
namespace {

constexpr int kHalfWidth = 12;
constexpr int kHalfHeight = 16;
constexpr int kHalfCellWidth = 4;
constexpr int kHalfCellHeight = 5;

// The fuzzy cells reach one pixel beyond the window. A pixel's weight in a cell is the product of
// its row's weight and its column's.
constexpr int kFuzzyLeft = -kHalfWidth - 1;
constexpr int kFuzzyTop = -kHalfHeight - 1;
// Neighbouring cells share the pixels at their border: at dy = -6, index 11, the top row gets 2
// and the middle row 1. In a column of weight 3 that adds 6 and 3.
constexpr uint8_t kRowWeights[35][3] = {
    {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0},
    {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 3, 0},
    {0, 3, 0}, {0, 3, 0}, {0, 3, 0}, {0, 3, 0}, {0, 3, 0}, {0, 3, 0}, {0, 3, 0},
    {0, 3, 0}, {0, 2, 1}, {0, 1, 2}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3},
    {0, 0, 3}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3}, {0, 0, 2}, {0, 0, 1}};
// The right cell lacks its outermost column on either side.
constexpr uint8_t kColumnWeights[26][3] = {
    {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}, {3, 0, 0},
    {3, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 3, 0}, {0, 3, 0}, {0, 3, 0}, {0, 3, 0},
    {0, 3, 0}, {0, 3, 0}, {0, 2, 0}, {0, 1, 0}, {0, 0, 2}, {0, 0, 3}, {0, 0, 3},
    {0, 0, 3}, {0, 0, 3}, {0, 0, 3}, {0, 0, 3}, {0, 0, 2}};

// Steps along an axis need a fixed home: right and down fall in 0, left in 1 and up in 3.
constexpr int QuadrantOf(int dx, int dy) {
  if (dy >= 0) return dx >= 0 ? 0 : 1;
  return dx < 0 ? 2 : 3;
}
constexpr int AcrossYAxis(int quadrant) { return quadrant ^ 1; }
constexpr int AcrossXAxis(int quadrant) { return 3 - quadrant; }

// A step that runs close to an axis also counts, by half, on the other side of it.
Quadrants VotesOf(int dx, int dy) {
  Quadrants votes{};
  if (dx == 0 && dy == 0) return votes;
  const int quadrant = QuadrantOf(dx, dy);
  votes[quadrant] = 2;
  // The limit is strict: (1, 4) votes 2 for quadrant 0 and 1 for quadrant 1, while (1, 3) votes
  // for quadrant 0 alone. At most one of the two conditions can hold.
  if (std::abs(dy) > 3 * std::abs(dx)) votes[AcrossYAxis(quadrant)] = 1;
  if (std::abs(dx) > 3 * std::abs(dy)) votes[AcrossXAxis(quadrant)] = 1;
  return votes;
}

// Works modulo 256: 29 samples of weight 9 in one cell make 261, which is kept as 5.
void AddWrapping(uint8_t& count, int amount) { count = static_cast<uint8_t>(count + amount); }

}  // namespace

Surroundings::Surroundings(InkView reference) {
  samples_.reserve(reference.size());
  for (const Stroke stroke : Strokes(reference)) {
    for (size_t i = 0; i < stroke.size(); ++i) {
      // The last point is paired with itself, so it casts no votes but still counts as ink in the
      // cells.
      const Point next = stroke[std::min(i + 1, stroke.size() - 1)];
      samples_.push_back({stroke[i], VotesOf(next.x - stroke[i].x, next.y - stroke[i].y)});
    }
  }
  // InColumns searches by halves and needs this order. The order among samples of equal x is free,
  // since the queries only add.
  std::ranges::sort(samples_, {}, [](const Sample& sample) { return sample.at.x; });
}

std::span<const Surroundings::Sample> Surroundings::InColumns(int left, int right) const {
  const auto x = [](const Sample& sample) -> int { return sample.at.x; };
  return {std::ranges::lower_bound(samples_, left, {}, x),
          std::ranges::upper_bound(samples_, right, {}, x)};
}

Cells Surroundings::GenBitmap4(Point centre) const {
  Cells cells{};
  for (const Sample& sample : InColumns(centre.x + kFuzzyLeft, centre.x + kHalfWidth)) {
    const int dy = sample.at.y - centre.y;
    // Lets through dy from -17 to 17, which are the 35 rows of the weight table; the column range
    // above matches its 26 columns.
    if (std::abs(dy) > -kFuzzyTop) continue;
    const auto& rows = kRowWeights[dy - kFuzzyTop];
    const auto& columns = kColumnWeights[sample.at.x - centre.x - kFuzzyLeft];
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        AddWrapping(cells[3 * row + column], rows[row] * columns[column]);
      }
    }
  }
  return cells;
}

Cells Surroundings::GenBitmap(Point centre) const {
  Cells cells{};
  for (const Sample& sample : InColumns(centre.x - kHalfWidth, centre.x + kHalfWidth)) {
    const int dx = sample.at.x - centre.x;
    const int dy = sample.at.y - centre.y;
    const int column = (dx >= -kHalfCellWidth) + (dx > kHalfCellWidth);
    // At dy = 5 a sample with dx = -8 is in the bottom row, but one with dx = 0 is still in the
    // middle. At dy = 16 the left one is dropped.
    const int raise = column == 0 ? 1 : 0;  // the left cells end a row sooner
    if (!InRange(dy, -kHalfHeight, kHalfHeight - raise)) continue;
    const int row = (dy >= -kHalfCellHeight) + (dy > kHalfCellHeight - raise);
    AddWrapping(cells[3 * row + column], 1);
  }
  return cells;
}

Quadrants Surroundings::GenBitmapA2(Point centre) const {
  Quadrants bins{};
  // One column less on the right than in GenBitmap, which makes the window 24 wide.
  for (const Sample& sample : InColumns(centre.x - kHalfWidth, centre.x + kHalfWidth - 1)) {
    if (std::abs(sample.at.y - centre.y) > kHalfHeight) continue;
    for (size_t bin = 0; bin < bins.size(); ++bin) AddWrapping(bins[bin], sample.votes[bin]);
  }
  return bins;
}

// Unlike VotesOf, this gives both bins the same weight and adds none for a nearly level step.
Quadrants AngleBitmap(int dx, int dy) {
  Quadrants bins{};
  if (dx == 0 && dy == 0) return Fail(kErrInk, "HMMFeature::AngleBitmap", bins);
  const int quadrant = QuadrantOf(dx, dy);
  bins[quadrant] = 1;
  if (std::abs(dy) > 3 * std::abs(dx)) bins[dx < 0 ? AcrossYAxis(quadrant) : 2] = 1;
  return bins;
}

}  // namespace HWR::HMMFeature
