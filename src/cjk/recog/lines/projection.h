// The working state of the projection split. Rows count from the top of the ink.
#pragma once

#include <vector>

#include "core/stroke_common.h"

namespace HWR::cjk {

// Rows between two lines; `end` is the first row of the lower one. A start of 0 means none.
struct RowGap {
  int start = 0;
  int end = 0;

  int Length() const { return end - start; }
};

struct Projection {
  explicit Projection(InkView pairs);

  InkView ink;
  std::vector<stStrokeInfoHcr> strokes;  // `lineIndex` is what the split decides
  RectHcr box;
  int width;
  int height;
  int maxExtent = 0;  // the longest side of any stroke
  std::vector<int> rowHistogram;

  int lineNum = 1;
  // Both are by line as first found. Neither follows when lines are joined later, and the peaks not
  // even when empty ones are dropped: the relabelling was tuned on that.
  std::vector<RowGap> gaps;
  std::vector<int> peakRows;

  int StrokeNum() const { return static_cast<int>(strokes.size()); }
  int Distance(int a, int b) const {
    return PreprocUtilCJK::GetNearestDist(strokes[a].box, strokes[b].box);
  }
  // All three give zero outside their lists.
  int Row(int row) const { return row >= 0 && row < height ? rowHistogram[row] : 0; }
  RowGap GapBelow(int line) const {
    return line >= 0 && line < std::ssize(gaps) ? gaps[line] : RowGap();
  }
  int PeakRow(int line) const { return line < std::ssize(peakRows) ? peakRows[line] : 0; }

  // Renumbers the strokes of this line and of all later ones down by one.
  void CloseUp(int line);
};

// Fills the histogram, the gaps and the peaks, and sets the line count.
void FindGaps(Projection& projection, bool korean);

// Joins lines that are fragments of their neighbours.
void CombineLowLine(Projection& projection);

// Moves single strokes to the line that they were written with. False when a line is too long.
bool RelabelStrokes(Projection& projection);

}  // namespace HWR::cjk
