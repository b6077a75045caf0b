/*
 * Divides a page of ink into text lines and rewrites the request's ink so that the strokes of a
 * line stand together. The strokes are measured into a `Projection`, and ink that looks like one
 * character, or like a mark the request allows, is spared the search for gaps. Otherwise the gaps
 * give the strokes their lines, and low lines are combined before the strokes are relabelled. The
 * last step sorts by the `lineIndex` kept in the strokes, so those must be final by then.
 */
#include <algorithm>
#include <numeric>

#include "cjk/recog/lines/page.h"
#include "cjk/recog/lines/projection.h"
#include "core/dot_rows.h"
#include "core/global_preproc.h"

namespace HWR {
namespace cjk {
namespace {

constexpr int kMaxPageStrokes = 8192;
constexpr int kResultLineTooLong = 23;
constexpr int kNoLine = 65535;

// Adds 1 at a stroke's first column and takes 1 away behind its last, so that the running sum
// tells how many strokes cover a column. Strokes over columns 0-2 and 5-6 give the sums 1 1 1 0 0
// 1 1 0, hence 5 inked columns out of 7.
int InkedColumns(const Projection& p) {
  // The extra entry receives the step behind a stroke that reaches the right edge.
  std::vector<int> steps(p.width + 1);
  for (const stStrokeInfoHcr& stroke : p.strokes) {
    ++steps[stroke.box.MinX - p.box.MinX];
    --steps[stroke.box.MaxX + 1 - p.box.MinX];
  }
  std::partial_sum(steps.begin(), steps.end(), steps.begin());
  return static_cast<int>(std::ranges::count_if(steps, [](int depth) { return depth > 0; }));
}

// The parts of one character, such as the bars of "three", project like lines.
bool LooksLikeOneCharacter(const Projection& p, const stGlobalParamHcr& param) {
  if (p.height >= 4 * p.maxExtent) return false;
  const bool narrow = p.width < 3 * p.maxExtent;
  const int strokes = p.StrokeNum();
  // Wide ink can still pass here, because blank columns between the strokes are not held against
  // it.
  if (IsKorean(param.LangID)) return strokes <= 15 && (narrow || 3 * p.height > InkedColumns(p));
  if (IsJapanese(param.LangID))
    return narrow && strokes <= 20 && DistanceAsOneCharacter(p.ink, param) <= 7300;
  if (IsTraditionalChinese(param.LangID)) {
    // The stroke limit belongs to the narrow case alone; the distance must fit in both.
    return ((narrow && strokes <= 22) || InkedColumns(p) < 1.5 * p.height) &&
           DistanceAsOneCharacter(p.ink, param) <= 10000;
  }
  return narrow && strokes <= 14 && p.width < 2 * p.height;
}

bool IsSingleLine(const Projection& p, const stGlobalParamHcr& param) {
  if (LooksLikeOneCharacter(p, param)) return true;
  // When punctuation is allowed, the colon test decides alone, even if symbols are allowed too.
  if ((param.CodeRange & kRangePunctuation) != 0)
    return GlobalPreproc::IsColon(p.ink, param.UnitSize);
  return (param.CodeRange & kRangeSymbols) != 0 && CheckDotShape(p.ink, param.UnitSize);
}

// A tap: the pen never moved.
bool IsTinyStroke(const stStrokeInfoHcr& stroke) { return stroke.width == 1 && stroke.height == 1; }

// The first line that ends below the stroke. One that straddles the last gap has none.
int LineByGaps(const Projection& p, const RectHcr& box) {
  const int last = p.lineNum - 1;
  for (int line = 0; line < last; ++line) {
    if (box.MaxY <= p.box.MinY + p.gaps[line].start) return line;
  }
  return box.MinY >= p.box.MinY + p.gaps[last - 1].end ? last : kNoLine;
}

// The line whose gap lies closest below the stroke's middle, or a little above it.
int LineByNearestGap(const Projection& p, const RectHcr& box) {
  int nearest = p.lineNum - 1;
  int least = INT32_MAX;
  for (int line = 0; line < p.lineNum; ++line) {
    // Twice the distance between the two middles, which avoids halves. A stroke from 30 to 50 and
    // a gap from 60 to 70 give 130 - 80 = 50. The tolerance is doubled likewise: a `maxExtent` of
    // 40 lets the gap lie less than 5 above the middle.
    const int below =
        p.gaps[line].start + p.gaps[line].end + 2 * p.box.MinY - (box.MinY + box.MaxY);
    if (below > -(p.maxExtent >> 2) && below < least) {
      least = below;
      nearest = line;
    }
  }
  return nearest;
}

void AssignStrokes(Projection& p, bool korean) {
  std::vector<int> strokeCounts(p.lineNum);
  std::vector<int> tinyCounts(p.lineNum);
  for (stStrokeInfoHcr& stroke : p.strokes) {
    stroke.lineIndex = korean ? LineByNearestGap(p, stroke.box) : LineByGaps(p, stroke.box);
    // `kNoLine` is no index into the counts, so such a stroke must leave before it is counted.
    if (stroke.lineIndex == kNoLine) continue;
    ++strokeCounts[stroke.lineIndex];
    tinyCounts[stroke.lineIndex] += IsTinyStroke(stroke) ? 1 : 0;
  }

  // A line of nothing but taps takes in the one below it.
  for (int line = 0; !korean && line + 1 < p.lineNum; ++line) {
    if (tinyCounts[line] != strokeCounts[line]) continue;
    for (stStrokeInfoHcr& stroke : p.strokes) {
      if (stroke.lineIndex == line + 1) stroke.lineIndex = line;
    }
  }

  // Of two empty lines in a row, the second stays.
  for (int line = 0; line < p.lineNum; ++line) {
    if (strokeCounts[line] != 0) continue;
    p.CloseUp(line);
    strokeCounts.erase(strokeCounts.begin() + line);
    p.gaps.erase(p.gaps.begin() + line);
  }
}

// False when a line is too long.
bool SplitByProjection(Projection& p, bool korean) {
  FindGaps(p, korean);
  p.lineNum = std::min(p.lineNum, kMaxLines);
  if (p.lineNum == 1) return true;
  AssignStrokes(p, korean);
  CombineLowLine(p);
  return RelabelStrokes(p);
}

void ReorderByLine(const Projection& p, GlobalPntData& data) {
  LineMapping mapping{.StrokeMap = data.Ink()};
  std::vector<int32_t>& order = mapping.StrokeOrder;
  order.resize(p.strokes.size());
  std::iota(order.begin(), order.end(), 0);
  const auto lineOf = [&](int stroke) { return p.strokes[stroke].lineIndex; };
  std::ranges::stable_sort(order, {}, lineOf);

  mapping.orderedInk.reserve(p.ink.size());
  for (int k = 0; k < p.StrokeNum(); ++k) {
    AppendStroke(mapping.orderedInk, p.strokes[order[k]].PointsIn(p.ink));
    // Takes the number of strokes up to the end of a line, not its first stroke. Two strokes on
    // one line and one on the next give 2 and 3.
    if (k + 1 == p.StrokeNum() || lineOf(order[k + 1]) > lineOf(order[k]))
      mapping.LineStart.push_back(k + 1);
  }
  mapping.orderedInk.push_back(kInkEnd);
  mapping.LineNum = static_cast<uint16_t>(mapping.LineStart.size());

  *data.GetMappedData() = std::move(mapping);
  // Set from the stored mapping, as the local one has been moved from.
  data.SetInk(data.GetMappedData()->orderedInk);
}

}  // namespace

Projection::Projection(InkView pairs)
    : ink(pairs),
      strokes(MeasureStrokes(pairs)),
      box(BoxOf(pairs)),
      width(box.Width() + 1),
      height(box.Height() + 1) {
  for (const stStrokeInfoHcr& stroke : strokes)
    maxExtent = std::max({maxExtent, stroke.width, stroke.height});
}

// The strokes of the closed line join the one above it, and those further down follow. The gaps
// are left to the caller.
void Projection::CloseUp(int line) {
  for (stStrokeInfoHcr& stroke : strokes) {
    if (stroke.lineIndex >= line) --stroke.lineIndex;
  }
  --lineNum;
}

}  // namespace cjk

int LineSegCJK::hcrPreprocYProjection(stGlobalParamHcr& param) {
  cjk::Projection projection(param.Ink());
  // Refuses an empty page, one with too many strokes, and ink whose stroke ends do not match the
  // strokes measured.
  if (!InRange(projection.StrokeNum(), 1, cjk::kMaxPageStrokes) ||
      projection.StrokeNum() != std::ranges::count_if(projection.ink, IsStrokeEnd)) {
    return kErrInk;
  }
  if (!cjk::IsSingleLine(projection, param) &&
      !cjk::SplitByProjection(projection, IsKorean(param.LangID))) {
    return cjk::kResultLineTooLong;
  }
  cjk::ReorderByLine(projection, *param.PntData);
  return kOk;
}

}  // namespace HWR
