/*
 * Puts the strokes of a page into lines and rewrites the ink in that order. A table of strokes is
 * built from the records, and clusters of pointers into that table stand for the lines. Each line
 * is then sorted on its own, and the ink, records and origins are written from the clusters at the
 * end. The table must therefore stay in place until the rewrite is done.
 */
#include <algorithm>
#include <cmath>

#include "eur/frontend/lines/line_clustering.h"
#include "eur/frontend/lines/line_separator.h"

namespace HWR {
namespace frontend {
namespace {

constexpr size_t kMaxStrokesOfQuickCheck = 55;
// Ink with fewer turns is too little to be judged as a line of text.
constexpr int kTurnsOfText = 13;

// About the height of a letter. A cursive word is measured across its own direction.
double StrokeSize(const SplitStroke& stroke) {
  // With few turns the size is the height, or the mean of height and width if that is more: 10
  // high and 30 wide gives 20.
  if (stroke.turnCount < 8) {
    return std::max<double>(stroke.box.Height(), (stroke.box.Height() + stroke.box.Width()) / 2.0);
  }
  const LineEquation fit = FitLine(stroke);
  double size = 0;
  for (const Point point : stroke.points) {
    size = std::max(size, std::abs(fit.DistanceTo(stroke.XOf(point), point.y)));
  }
  return size;
}

double LineUnit(StrokeTable strokes) {
  double sum = 0;
  for (const SplitStroke& stroke : strokes) sum += StrokeSize(stroke);
  // The factor is undone in part by IsSingleLine, which divides by 9: a mean size of 20 gives a
  // unit of 90 and there a half size of 10. The table must not be empty.
  return 4.5 * (sum / static_cast<double>(strokes.size()));
}

std::vector<LineCluster> FindLines(StrokeTable strokes, bool rightToLeft, int language) {
  const double unit = LineUnit(strokes);
  if (strokes.size() <= kMaxStrokesOfQuickCheck && IsSingleLine(strokes, unit, language)) {
    return {ClusterOf(strokes)};
  }
  auto lines =
      RefineLines(ChainStrokesIntoLines(strokes, unit, rightToLeft, language), unit, language);
  // Two lines that together have so few turns are put back into one.
  if (lines.size() == 2 && lines[0].turnCount + lines[1].turnCount < kTurnsOfText) {
    return {ClusterOf(strokes)};
  }
  const LineEquation direction = MeanTextDirection(lines);
  std::ranges::stable_sort(lines, [&](const LineCluster& first, const LineCluster& second) {
    return CompareByCentroidOffset(direction, first, second);
  });
  return lines;
}

// Left to right, but strokes that overlap along the line stay as they were written.
void SortAlongLine(LineCluster& line) {
  struct Projected {
    Extent extent;
    const SplitStroke* stroke;
  };
  const LineEquation fit = FitLine(line);
  std::vector<Projected> projected;
  for (const SplitStroke* stroke : line.strokes) {
    projected.push_back({ProjectStrokeExtent(fit, *stroke), stroke});
  }
  std::ranges::stable_sort(projected, CompareExtent, &Projected::extent);
  std::ranges::transform(projected, line.strokes.begin(), &Projected::stroke);

  // Each pass takes one chain of overlapping extents. With 0 to 10, 8 to 20 and 25 to 30, the
  // first two form a group in writing order and the third stands alone.
  for (size_t first = 0, end = 0; first < projected.size(); first = end) {
    double high = projected[first].extent.high;
    for (end = first + 1; end < projected.size() && projected[end].extent.low < high; ++end) {
      high = std::max(high, projected[end].extent.high);
    }
    SortInWritingOrder(std::span(line.strokes).subspan(first, end - first));
  }
}

void RewriteInk(stGlobalInfoEurHcr& info, std::span<const LineCluster> lines,
                StrokeOrigins& origins) {
  // A stroke's number as written is the number of marks before it: all pairs less the points.
  std::vector<int> writtenNumbers;
  int pointCount = 0;
  for (const stStrokeInfoHcr& stroke : info.strokes) {
    // After three points, their mark and the mark of an empty stroke, the next stroke starts at 5.
    // Less the 3 points that gives number 2, the empty stroke being number 1.
    writtenNumbers.push_back(stroke.start - pointCount);
    pointCount += stroke.pointNum;
  }

  StrokePointList ink;
  std::vector<stStrokeInfoHcr> records;
  for (const LineCluster& line : lines) {
    for (const SplitStroke* stroke : line.strokes) {
      stStrokeInfoHcr& record = records.emplace_back(info.strokes[stroke->index]);
      // The origin needs the old start, which the next line overwrites.
      origins.emplace_back(writtenNumbers[stroke->index], record.start);
      record.start = record.pageStart = static_cast<int32_t>(ink.size());
      AppendStroke(ink, stroke->points);
    }
  }
  // The marks of empty strokes go behind the last stroke, so that the ink keeps its length.
  ink.resize(static_cast<size_t>(pointCount) + writtenNumbers.back() + 1, kStrokeEnd);
  std::ranges::copy(ink, info.ink.begin());
  // The old records are looked up by stroke index until here, so they can be replaced only after
  // the loop.
  info.strokes = std::move(records);
}

}  // namespace
}  // namespace frontend

frontend::LineEnds LineSplitter::splitStrokesToLines(stGlobalInfoEurHcr& info, int maxLines,
                                                     frontend::StrokeOrigins& origins, int language,
                                                     bool multiLine) {
  using namespace frontend;
  const bool rightToLeft = IsArabicScript(language) || language == kLangHebrew;
  std::vector<SplitStroke> strokes;
  strokes.reserve(info.strokes.size());
  for (const stStrokeInfoHcr& record : info.strokes) {
    strokes.emplace_back(record.PointsIn(info.ink), static_cast<int>(strokes.size()), rightToLeft);
  }

  auto lines =
      multiLine ? FindLines(strokes, rightToLeft, language) : std::vector{ClusterOf(strokes)};
  LineEnds ends;
  int strokeCount = 0;
  for (LineCluster& line : lines) {
    // Right-to-left lines and lines with few turns keep the order in which they were written.
    if (rightToLeft || ClusterTurnCount(line) < kTurnsOfText) {
      SortInWritingOrder(line.strokes);
    } else {
      SortAlongLine(line);
    }
    strokeCount += line.StrokeCount();
    // The ends are running totals: lines of 3 and 4 strokes give 3 and 7. Lines past the limit are
    // still sorted and rewritten.
    if (std::ssize(ends) < maxLines) ends.push_back(strokeCount);
  }
  RewriteInk(info, lines, origins);
  return ends;
}

}  // namespace HWR
