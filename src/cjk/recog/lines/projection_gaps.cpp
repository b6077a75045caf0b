#include <algorithm>
#include <numeric>
#include <utility>

#include "cjk/recog/lines/projection.h"

namespace HWR::cjk {
namespace {

// How often the pen crosses each row.
std::vector<int> RowHistogram(const Projection& p) {
  std::vector<int> steps(p.height + 1);
  const auto cover = [&](int top, int bottom) {
    ++steps[top - p.box.MinY];
    --steps[bottom + 1 - p.box.MinY];
  };
  cover(p.ink.front().y, p.ink.front().y);
  for (const Stroke stroke : Strokes(p.ink)) {
    for (size_t i = 1; i < stroke.size(); ++i) {
      const int from = stroke[i - 1].y;
      const int to = stroke[i].y;
      if (from < to) cover(from, to - 1);
      if (from > to) cover(to + 1, from);
    }
    cover(stroke.back().y, stroke.back().y);
  }
  std::partial_sum(steps.begin(), steps.end(), steps.begin());
  steps.pop_back();
  return steps;
}

// Walks down the rows. A gap counts only below a line whose peak is above the mean; below a fainter
// one, it can only take the place of the gap before it. The last gap of the list is the open one.
void ScanRows(Projection& p, bool korean) {
  const int faint = korean ? 2 : 0;  // rows of at most this count as empty
  const int emptyRowsToOpen = korean ? 5 : 1;
  const int slackToReplace = korean ? 5 : 0;
  const bool narrow = p.width < 10 * p.maxExtent;
  const int longestIgnored = narrow ? 10 : (korean ? 5 : 0);
  const auto total = std::accumulate(p.rowHistogram.begin(), p.rowHistogram.end(), int64_t{0});
  const float mean = static_cast<float>(total) / static_cast<float>(p.height);

  p.gaps = {{}};
  p.peakRows = {0};
  int peak = 0;
  int emptyRows = 0;
  for (int row = 0; row < p.height; ++row) {
    if (p.Row(row) > peak) {
      peak = p.Row(row);
      p.peakRows.back() = row;
    }
    RowGap& open = p.gaps.back();
    if (p.Row(row) <= faint) {
      if (open.start == 0 && ++emptyRows >= emptyRowsToOpen) {
        open.start = row;
        emptyRows = 0;
      }
      continue;
    }

    emptyRows = 0;
    if (open.start == 0) continue;
    const RowGap closed{std::exchange(open.start, 0), row};
    if (static_cast<float>(peak) <= mean) {
      if (p.gaps.size() > 1 && p.gaps.end()[-2].Length() < closed.Length() + slackToReplace) {
        p.gaps.end()[-2] = closed;
      }
    } else if (closed.Length() > longestIgnored) {
      p.gaps.insert(p.gaps.end() - 1, closed);
      p.peakRows.push_back(0);
      peak = 0;
    }
  }
}

// Faint ink in the middle of a gap is a line of its own.
void SplitGapsAroundFaintInk(Projection& p) {
  for (size_t i = 0; i + 1 < p.gaps.size(); ++i) {
    const RowGap gap = p.gaps[i];
    const auto skip = [&](int row, bool inked) {
      while (row < gap.end && (p.Row(row) > 0) == inked) ++row;
      return row;
    };
    const int runStart = skip(skip(gap.start, true), false);
    const int runEnd = skip(runStart, true);
    if (runEnd >= gap.end - 4) continue;
    p.gaps[i].end = runStart;
    p.gaps.insert(p.gaps.begin() + static_cast<int>(i) + 1, {runEnd, gap.end});
  }
}

// Korean strokes go to the gap below them, so the last line needs one too.
void CloseLastGap(Projection& p) {
  RowGap& last = p.gaps.back();
  last.end = p.height + 1;
  if (last.start == 0) {
    last.start = p.height;
  } else if (last.start - p.gaps.end()[-2].end <= 10) {
    p.gaps.erase(p.gaps.end() - 2);
  }
}

}  // namespace

void FindGaps(Projection& projection, bool korean) {
  projection.rowHistogram = RowHistogram(projection);
  ScanRows(projection, korean);
  std::vector<RowGap>& gaps = projection.gaps;
  if (korean && gaps.size() > 1) {
    SplitGapsAroundFaintInk(projection);
    CloseLastGap(projection);
    const auto isNarrow = [](const RowGap& gap) { return gap.Length() <= 14; };
    gaps.erase(std::remove_if(gaps.begin(), gaps.end() - 1, isNarrow), gaps.end() - 1);
  }
  projection.lineNum = static_cast<int>(gaps.size());
}

}  // namespace HWR::cjk
