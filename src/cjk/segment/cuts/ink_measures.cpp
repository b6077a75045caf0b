/*
 * Reduces a line's ink to plain numbers: mean positions, the area a group fills, and point counts
 * in a three-by-three grid. Interpolation scales the strokes and fills them in, or hands them back
 * as they were when that cannot be done. GetCurBitMap then counts such pairs against a box that it
 * scales itself, so both must use one scale. InkOfGroups cuts out a run of groups, and
 * GetGroupArea expects ink that starts like that. No state is kept between calls.
 */
#include "cjk/segment/cuts/ink_measures.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace HWR {
namespace segment {
namespace {

using Pair = ResampledInk::Pair;

constexpr int64_t kMaxResampledPairs = kMaxInkPairs - 1;

// Weights each stroke's mean by its number of points, since a plain mean of means would give a dot
// the weight of a long stroke. Without points the result is 0.
int MeanOfPoints(StrokeRecords strokes, int32_t stStrokeInfoHcr::*mean) {
  int64_t sum = 0;
  int64_t points = 0;
  for (const stStrokeInfoHcr& stroke : strokes) {
    sum += int64_t{stroke.pointNum} * stroke.*mean;
    points += stroke.pointNum;
  }
  return static_cast<int>(DivOrZero(sum, points));
}

int32_t Scaled(int value, double scale) { return SaturatingCast<int32_t>(value * scale + 0.5); }

// The recorded index is where the next stroke would start, so the last entry also closes the final
// stroke, and OfStrokes includes the stroke ends.
void CloseStroke(ResampledInk& ink) {
  ink.pairs.push_back(ResampledInk::kStrokeEnd);
  ink.strokeStarts.push_back(static_cast<int32_t>(ink.pairs.size()));
}

// Continues the open stroke. False when that takes too many points.
bool DrawTo(Pair to, int step, std::vector<Pair>& pairs) {
  // The open stroke must already have its first point, or this would continue from a stroke end.
  const Pair from = pairs.back();
  const int64_t dx = int64_t{to.x} - from.x;
  const int64_t dy = int64_t{to.y} - from.y;
  if (dx == 0 && dy == 0) return true;
  // Divides the longer side, rounding down, so points lie at least `step` apart but less than
  // twice that. With dx 7, dy 3 and step 2 there are 3 steps, to offsets (2,1), (4,2) and (7,3).
  // The last one always hits `to` exactly.
  const int64_t steps = std::max<int64_t>(std::max(std::abs(dx), std::abs(dy)) / step, 1);
  // Tested before anything is added, so one huge scaled segment cannot fill the memory first.
  if (std::ssize(pairs) + steps > kMaxResampledPairs) return false;
  for (int64_t n = 1; n <= steps; ++n) {
    pairs.push_back({static_cast<int32_t>(from.x + n * dx / steps),
                     static_cast<int32_t>(from.y + n * dy / steps)});
  }
  return true;
}

std::optional<ResampledInk> Resample(InkView ink, int step, double scale) {
  ResampledInk out;
  for (const Stroke stroke : Strokes(ink)) {
    for (size_t i = 0; i < stroke.size(); ++i) {
      const Pair point{Scaled(stroke[i].x, scale), Scaled(stroke[i].y, scale)};
      if (i == 0) {
        out.pairs.push_back(point);
      } else if (!DrawTo(point, step, out.pairs)) {
        return std::nullopt;
      }
    }
    CloseStroke(out);
  }
  // First points and stroke ends are added without a test in DrawTo, so the total is checked once
  // more.
  if (std::ssize(out.pairs) > kMaxResampledPairs) return std::nullopt;
  return out;
}

// Ignores the scale altogether. The flag tells callers that these coordinates are still those of
// the line.
ResampledInk Unchanged(InkView ink) {
  ResampledInk out;
  out.unchanged = true;
  for (const Stroke stroke : Strokes(ink)) {
    for (const Point point : stroke) out.pairs.push_back({point.x, point.y});
    CloseStroke(out);
  }
  return out;
}

// One axis of the bitmap, cut in thirds.
class Thirds {
 public:
  static constexpr int kOutside = -1;

  Thirds(int low, int high, double scale) : center_(Scaled((low + high) >> 1, scale)) {
    // A side of 5 or less keeps the default bounds, which are those of a side of 6, so the middle
    // cell never shrinks to nothing.
    if (const int size = Scaled(high - low, scale); size > 5) {
      inner_ = size / 6;
      outer_ = size >> 1;
    }
  }

  int Of(int position) const {
    const int offset = position - center_;
    // A side from 0 to 60 has centre 30, inner_ 10 and outer_ 30: positions 0 to 19 give cell 0,
    // 20 to 40 cell 1, and 41 to 60 cell 2.
    if (std::abs(offset) > outer_) return kOutside;
    return offset < -inner_ ? 0 : offset > inner_ ? 2 : 1;
  }

  // In the left column the bottom cell lies one higher. Models were trained on that.
  int OfInLeftColumn(int position) const {
    // With inner_ 10 and outer_ 30, offset 10 is already in cell 2 and offset 30 is outside, where
    // Of gives 1 and 2.
    const int offset = position - center_;
    if (offset >= outer_) return kOutside;
    return offset == inner_ ? 2 : Of(position);
  }

 private:
  int center_;
  int inner_ = 1;
  int outer_ = 3;
};

// The cells grow, and the last of four reaches beyond the size. Models were trained on that.
std::vector<int> CellBounds(int start, int size) {
  const int cells = size < 8 ? 1 : size < 16 ? 2 : 4;
  std::vector<int> bounds{start};
  for (int cell = 0; cell < cells; ++cell) {
    // A size of 20 makes cells of 5, 5, 10 and 15, so the bounds lie 0, 5, 10, 20 and 35 from the
    // start.
    bounds.push_back(bounds.back() + std::max(cell, 1) * size / cells);
  }
  return bounds;
}

int64_t AreaWithin(InkView ink, const RectHcr& cell) {
  // Starts inside out, so that it stays empty when no point falls in the cell.
  RectHcr box{.MinX = 10000, .MaxX = 0, .MinY = 10000, .MaxY = 0};
  for (const Point pair : ink) {
    if (!IsMark(pair) && InRange(pair.x, cell.MinX, cell.MaxX) &&
        InRange(pair.y, cell.MinY, cell.MaxY)) {
      box.Include(pair);
    }
  }
  return box.IsEmpty() ? 0 : int64_t{box.Width()} * box.Height();
}

}  // namespace

InkView InkOfGroups(const stSegGlobalInfoHcr& line, Groups groups, int first, int last) {
  size_t pairs = 0;
  for (int group = first; group <= last; ++group) {
    pairs += groups[group].pointNum + groups[group].strokeNum;
  }
  // Takes one unbroken stretch, which relies on the strokes of successive groups following each
  // other in the line.
  const InkView rest = line.points.subspan(line.strokeInfo[groups[first].firstStroke].start);
  return rest.first(std::min(pairs, rest.size()));
}

// Each axis picks its own number of cells: width 20 and height 10 give four columns and two rows.
int64_t GetGroupArea(InkView ink, const stTemplatePreSegHcr& group, int width, int height) {
  // Only the first half of the group counts; models were trained on that too.
  const InkView counted = ink.first(std::clamp<int64_t>((group.pointNum + 1) / 2, 0, ssize(ink)));
  const std::vector<int> xs = CellBounds(group.box.MinX, width);
  const std::vector<int> ys = CellBounds(group.box.MinY, height);
  int64_t area = 0;
  for (size_t row = 1; row < ys.size(); ++row) {
    for (size_t column = 1; column < xs.size(); ++column) {
      area += AreaWithin(counted, {xs[column - 1], xs[column], ys[row - 1], ys[row]});
    }
  }
  return area;
}

}  // namespace segment

using segment::ResampledInk;

int SgmntStrokeInfo::GetCenterX(StrokeRecords strokes) {
  return segment::MeanOfPoints(strokes, &stStrokeInfoHcr::meanX);
}

int SgmntStrokeInfo::GetCenterY(StrokeRecords strokes) {
  return segment::MeanOfPoints(strokes, &stStrokeInfoHcr::meanY);
}

ResampledInk SgmntStrokeInfo::Interpolation(InkView ink, int step, double scale) {
  // A step of 0 or less and ink that grows too long both end in the unchanged copy, so callers
  // must look at `unchanged` before they apply the scale.
  auto resampled = step > 0 ? segment::Resample(ink, step, scale) : std::nullopt;
  return resampled ? std::move(*resampled) : segment::Unchanged(ink);
}

segment::Bitmap SgmntStrokeInfo::GetCurBitMap(std::span<const ResampledInk::Pair> ink, double scale,
                                              const RectHcr& box) {
  using segment::Thirds;
  const Thirds columns(box.MinX, box.MaxX, scale);
  const Thirds rows(box.MinY, box.MaxY, scale);
  segment::Bitmap cells{};
  for (const ResampledInk::Pair pair : ink) {
    if (pair == ResampledInk::kStrokeEnd) continue;
    const int column = columns.Of(pair.x);
    // The column comes first because the left one has its own row bounds.
    const int row = column == 0 ? rows.OfInLeftColumn(pair.y) : rows.Of(pair.y);
    if (column != Thirds::kOutside && row != Thirds::kOutside) ++cells[3 * row + column];
  }
  return cells;
}

}  // namespace HWR
