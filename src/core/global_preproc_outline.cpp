// The outline of a drawn shape, seen from its four sides.
#include <algorithm>
#include <cstdlib>

#include "core/global_preproc.h"

namespace HWR {
namespace {

// A range wholly off the grid comes back reversed; loops over it do nothing, but its length can be
// zero or negative.
CellRange OnGrid(CellRange range) {
  return {std::max(range.lo, 0), std::min(range.hi, kShapeGrid - 1)};
}

void Widen(ProfilePair& sides, int at, int cell) {
  // A blank row holds 255 and 0, so its first cell sets both sides: cell 10 gives 10 and 10. The
  // caller must keep both numbers on the grid.
  sides.min[at] = std::min(sides.min[at], static_cast<uint8_t>(cell));
  sides.max[at] = std::max(sides.max[at], static_cast<uint8_t>(cell));
}

void TrimThinTails(ProfilePair& sides) {
  CellRange& range = sides.range = OnGrid(sides.range);
  const int length = range.Length();
  const auto tail = [&](int from, int inwards) {
    int thin = 0;
    while (thin < range.Length() && sides.IsThin(from + thin * inwards)) ++thin;
    // Both tails are measured against the length before trimming. Of 40 rows, a tail of 4 is cut
    // and one of 5 stays. A shape that is thin throughout is not cut at all.
    return length > 8 * thin ? thin : 0;
  };
  range.lo += tail(range.lo, 1);
  range.hi -= tail(range.hi, -1);
}

void CountWideAndEmpty(const ProfilePair& sides, int& wide, int& empty) {
  const CellRange range = OnGrid(sides.range);
  for (int i = range.lo; i <= range.hi; ++i) {
    if (!sides.IsThin(i)) ++wide;
    if (sides.min[i] == kEmptyCell) ++empty;
  }
}

// The product is taken in 64 bits, so a large count can't overflow. 10 against 3 is unbalanced, 9
// against 3 is not.
bool IsUnbalanced(int a, int b) { return a > 3 * int64_t{b} || b > 3 * int64_t{a}; }

}  // namespace

ShapeOutline FeatureTrace::BlankOutline() const {
  ShapeOutline outline;
  outline.rows.range = {extent.MinY, extent.MaxY};
  outline.cols.range = {extent.MinX, extent.MaxX};
  return outline;
}

FeatureTrace GlobalPreproc::getFeatureTrace(InkView trace, const RectHcr& box) {
  // The extra one keeps the far edge on the grid: for a width of 99, offset 99 becomes 99 * 64 /
  // 100 = 63, where dividing by 99 would give 64.
  const int side = std::max(box.Width(), box.Height()) + 1;
  const auto scale = [side](int offset) {
    return static_cast<uint16_t>(DivOrZero(offset * kShapeGrid, side));
  };

  FeatureTrace scaled;
  scaled.points.reserve(trace.size());
  for (const Point pair : trace) {
    scaled.points.push_back(
        IsMark(pair) ? pair : Point{scale(pair.x - box.MinX), scale(pair.y - box.MinY)});
  }
  scaled.extent = BoxOf(scaled.points);
  const int width = scaled.extent.Width() + 1;
  const int height = scaled.extent.Height() + 1;
  scaled.left = {0, 3 * width / 8};
  scaled.right = {5 * width / 8, scaled.extent.MaxX};
  scaled.top = {0, 3 * height / 8};
  scaled.bottom = {5 * height / 8, scaled.extent.MaxY};
  return scaled;
}

std::vector<Point> GlobalPreproc::getBmpPntData(Point a, Point b) {
  if (IsMark(b)) return {};
  if (IsMark(a)) return {b};

  // From (4, 2) towards (0, 0) there are four steps: (4, 2), (3, 1), (2, 1), (1, 0). Equal points
  // give no steps and so no division by zero. The products can pass 32 bits, hence the wide type.
  const int64_t dx = a.x - b.x;
  const int64_t dy = a.y - b.y;
  const int64_t steps = std::max(std::abs(dx), std::abs(dy));
  std::vector<Point> cells;
  cells.reserve(static_cast<size_t>(steps));
  for (int64_t step = 0; step < steps; ++step) {
    cells.push_back({static_cast<uint16_t>((b.x * steps + step * dx) / steps),
                     static_cast<uint16_t>((b.y * steps + step * dy) / steps)});
  }
  return cells;
}

void GlobalPreproc::getPointNumInSubArea(InkView cells, const FeatureTrace& trace,
                                         ShapeOutline& outline, SubAreaCounts& counts) {
  for (const auto [x, y] : cells) {
    // Both profiles have 64 entries and are indexed by these coordinates, so this test must come
    // before any write.
    if (x >= kShapeGrid || y >= kShapeGrid) continue;
    Widen(outline.rows, y, x);
    Widen(outline.cols, x, y);

    // Each area reaches to the start of the opposite outer range. For an extent of 64 columns,
    // left runs to 40 and right starts at 25, so a cell in column 30 counts on both sides.
    const bool left = x <= trace.right.lo;
    const bool right = x > trace.left.hi;
    const bool upper = y <= trace.bottom.lo;
    const bool lower = y > trace.top.hi && y <= trace.bottom.hi;
    if (upper && left) ++counts.upperLeft;
    if (upper && right) ++counts.upperRight;
    if (lower && left) ++counts.lowerLeft;
    if (lower && right) ++counts.lowerRight;
  }
}

void GlobalPreproc::ModifyBoundary(ShapeOutline& outline) {
  TrimThinTails(outline.rows);
  TrimThinTails(outline.cols);
}

void GlobalPreproc::ModifyBoundary2(ProfilePair& sides) {
  const CellRange range = OnGrid(sides.range);
  const auto emptyFrom = [&](int from, int direction) {
    // The walk starts on the gap itself, which is thin, and stops at the first row with room
    // between its sides. Narrow rows that do not touch a gap stay as they are.
    for (int i = from; InRange(i, range.lo, range.hi) && sides.IsThin(i); i += direction) {
      sides.min[i] = sides.max[i] = kEmptyCell;
    }
  };
  for (int i = range.lo; i <= range.hi; ++i) {
    if (sides.min[i] != kEmptyCell) continue;
    emptyFrom(i, -1);
    emptyFrom(i, 1);
  }
}

bool GlobalPreproc::IsBoundarySmooth(ShapeOutline& outline, int sharpness, int mode) {
  // This must come before the sides are examined. A blank row has 0 as its greatest cell, which a
  // far side would read as a real value; only after this call does it hold the empty mark there
  // too.
  ModifyBoundary2(outline.rows);
  ModifyBoundary2(outline.cols);
  const BoundaryTurns top = IsBoundarySmoothEx(outline.cols.min, outline.cols.range);
  const BoundaryTurns left = IsBoundarySmoothEx(outline.rows.min, outline.rows.range);
  const BoundaryTurns bottom = IsBoundarySmoothEx(outline.cols.max, outline.cols.range);
  const BoundaryTurns right = IsBoundarySmoothEx(outline.rows.max, outline.rows.range);

  // A dent is a peak of a near side and a valley of a far one. A gap shows on both.
  const bool lenient = mode == 1;
  const int topFlaws = top.peaks + top.emptyRuns;
  const int leftFlaws = left.peaks + left.emptyRuns;
  const int worstSide = std::max(
      {topFlaws, leftFlaws, bottom.valleys + bottom.emptyRuns, right.valleys + right.emptyRuns});
  if (worstSide > (lenient ? 4 : 3)) return true;

  // Each gap enters the total once, through the top or the left side. With a total of 7, a
  // sharpness of 2 is enough for a rough outline, but mode 1 asks for 3.
  const int total = topFlaws + leftFlaws + bottom.valleys + right.valleys;
  return total >= 9 || (total >= 7 && sharpness >= (lenient ? 3 : 2));
}

bool GlobalPreproc::checkSymmetricAndBoundary(const SubAreaCounts& counts, ShapeOutline& outline,
                                              int factor, bool strict) {
  const bool upper = IsUnbalanced(counts.upperLeft, counts.upperRight);
  const bool lower = IsUnbalanced(counts.lowerLeft, counts.lowerRight);
  if (strict ? upper && lower : upper || lower) return true;

  // The outline is trimmed only when the balance test has not already decided, so a caller can't
  // count on trimmed ranges after a true result.
  ModifyBoundary(outline);
  const int width = outline.cols.range.Length();
  const int height = outline.rows.range.Length();
  return width > height * factor || height > width * factor;
}

GlobalPreproc::ClosedBoundary GlobalPreproc::getStatisticForClosedBoundary(
    const ShapeOutline& outline) {
  ClosedBoundary counts;
  CountWideAndEmpty(outline.rows, counts.wideRows, counts.emptyRows);
  CountWideAndEmpty(outline.cols, counts.wideCols, counts.emptyCols);
  return counts;
}

GlobalPreproc::TraceArea GlobalPreproc::DetectTraceArea(const ShapeOutline& outline) {
  const auto& [rows, cols] = outline;
  const CellRange ys = OnGrid(rows.range);
  const CellRange xs = OnGrid(cols.range);
  // Each length is limited on its own, as two negative lengths would multiply to a positive area.
  TraceArea result{.area = std::max(xs.Length(), 0) * std::max(ys.Length(), 0)};

  int inBoth = 0;
  for (int y = ys.lo; y <= ys.hi; ++y) {
    if (rows.IsThin(y)) continue;
    // A cell is enclosed when it lies between the sides of its row and also between those of its
    // column.
    for (int x = rows.min[y]; x <= std::min<int>(rows.max[y], kShapeGrid - 1); ++x) {
      if (!InRange(y, cols.min[x], cols.max[x])) continue;
      ++result.rowCells;
      if (InRange(x, xs.lo, xs.hi) && !cols.IsThin(x)) ++inBoth;
    }
  }
  // With an area of 1000, 199 row cells leave the column count at zero and so make the shape too
  // small; from 200 on, the column count decides. An area of zero is never too small.
  if (result.area <= 5 * result.rowCells) result.colCells = inBoth;
  result.tooSmall = 5 * result.colCells < result.area;
  return result;
}

}  // namespace HWR
