#include "eur/frontend/scripts/deva_zone.h"

#include <algorithm>

#include "eur/frontend/scripts/deva_headline.h"
#include "eur/frontend/scripts/preproc.h"
#include "eur/frontend/trajectory/thinning.h"

namespace HWR::frontend {
namespace {

// The gapless trajectory, counted by row.
class Rows {
 public:
  explicit Rows(const eur::LineInk& line) {
    StrokePointList pairs;
    // A trajectory that is too long comes back with its gaps, which still gives an estimate.
    static_cast<void>(PreprocHMM::Interpolation(line.Pairs(), pairs, kHmmPointCapacity, 1));
    counts_.resize(BoxOf(pairs).MaxY + 1);
    auto source = line.strokes.begin();
    for (const Stroke stroke : Strokes(pairs)) {
      const bool isHeadline = IsHeadline(*source++);
      for (const Point point : stroke) {
        ++counts_[point.y];
        ++total_;
        if (!isHeadline) continue;
        headlineSum_ += point.y;
        ++headlinePoints_;
      }
    }
  }

  // The line's box is older than the straightening, so any row may be asked for.
  int operator[](int row) const { return row >= 0 && row < std::ssize(counts_) ? counts_[row] : 0; }

  bool HasHeadline() const { return headlinePoints_ > 0; }
  int HeadlineRow() const { return static_cast<int>(headlineSum_ / headlinePoints_); }

  bool IsDense(int bottom) const {
    int filled = 1;
    for (int row = 0; row <= bottom; ++row) filled += (*this)[row] > 0;
    return std::ranges::max(counts_) > 16 && total_ >= 3 * filled;
  }

  // Without the three fullest neighbouring rows, which hold the headline.
  int Average(int top, int bottom) const {
    const int rowCount = bottom - top + 1;
    if (rowCount < 4) return DivOrZero(total_, rowCount);
    int fullest = 0;
    for (int row = top; row <= bottom - 4; ++row) {
      fullest = std::max(fullest, (*this)[row] + (*this)[row + 1] + (*this)[row + 2]);
    }
    return (total_ - fullest) / (rowCount - 3);
  }

 private:
  std::vector<int> counts_;
  int total_ = 0;
  int64_t headlineSum_ = 0;
  int headlinePoints_ = 0;
};

int FindBaseLine(const Rows& rows, const stBaselineHcr& zone) {
  const int average = rows.Average(zone.top, zone.bottom);
  const int half = (zone.bottom - zone.top + 1) / 2;
  const int quarter = (zone.bottom - zone.top) / 4;
  const int highest = zone.upperLine + 3 * quarter;

  // Little room under the headline: the lowest full row.
  if (half + 2 * quarter < zone.upperLine - zone.top || highest >= zone.bottom) {
    for (int row = zone.bottom; row > zone.top + half; --row) {
      if (rows[row] >= average) return row;
    }
    return zone.bottom;
  }

  // Else a thin row between the letters and the signs below them.
  const int lowest = zone.bottom - quarter - 1;
  int baseLine = zone.bottom;
  for (int row = lowest; row > highest; --row) {
    if (rows[row] >= average) continue;
    baseLine = row;
    int thinRows = 0;
    for (int above = 0; above < quarter; ++above) thinRows += rows[row - above] < average;
    if (thinRows >= 5) return row == lowest ? zone.bottom : row;
  }
  return baseLine;
}

}  // namespace

void EstimateDevanagariZone(eur::LineInk& line) {
  stBaselineHcr& zone = line.baseline;
  const Rows rows(line);
  if (rows.HasHeadline()) {
    zone.upperLine = rows.HeadlineRow();
  } else if (rows.IsDense(zone.bottom)) {
    return;
  }

  const int baseLine = FindBaseLine(rows, zone);
  const bool shrinksTooMuch =
      zone.CoreHeight() > 0 && 3 * (baseLine - zone.upperLine) / 2 < zone.CoreHeight();
  if (!shrinksTooMuch) zone.baseLine = baseLine;

  // The zone includes the vowel signs above the headline.
  const double height = 1.4 * zone.CoreHeight();
  zone.upperLine = zone.baseLine < static_cast<int>(height)
                       ? zone.top
                       : static_cast<int>(zone.baseLine - height);
}

}  // namespace HWR::frontend
