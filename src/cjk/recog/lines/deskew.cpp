// Levels a sloping line: fits a straight line through the centres of its vertical slices, and
// shears the ink by that slope. Every doubt leaves the line as it is.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "cjk/recog/lines/page.h"

namespace HWR {
namespace {

constexpr int kMaxSlices = 16;
constexpr int kCoordinateLimit = 16384;

// Returns 0 for a short line of few strokes, which then stays as it is. In the middle range, 20
// strokes give (20 / 3 + 2) / 2 = 4 strokes per slice and so 5 slices, or more if the ink is more
// elongated. Both sizes must be at least 1, as they are divisors.
int SliceCount(int strokes, int width, int height) {
  if (strokes >= 144) return kMaxSlices;
  if (strokes <= 8) return width < 3 * height ? 0 : std::min(width / height, strokes);
  const int strokesPerSlice = strokes >= 48 ? (strokes / 16 + 8) / 2 : (strokes / 3 + 2) / 2;
  const int elongation = std::max(width, height) / std::min(width, height);
  return std::min(std::max(strokes / strokesPerSlice, elongation), kMaxSlices);
}

// The line is too short for its height to show a slope.
bool IsStubby(InkView ink, const RectHcr& box, int slices) {
  const int width = box.Width() + 1;
  std::vector<RectHcr> parts(slices, {.MinY = kCoordinateLimit});
  for (const Stroke stroke : Strokes(ink)) {
    if (stroke.size() < 2) continue;
    for (const Point point : stroke) {
      // The + 1 lets the rightmost point reach `slices` itself, hence the clamp: with width 100
      // and 4 slices, (99 + 1) * 4 / 100 is 4 and becomes 3.
      parts[std::min((point.x - box.MinX + 1) * slices / width, slices - 1)].Include(point);
    }
  }
  std::erase_if(parts, [](const RectHcr& part) { return part.IsEmpty(); });
  int heightSum = 0;
  for (const RectHcr& part : parts) heightSum += part.Height() + 1;
  // Compares the mean slice height with two thirds of the width: at width 100, a mean of 67 is
  // stubby and 66 is not.
  return 3 * (parts.empty() ? 1 : heightSum / std::ssize(parts)) > 2 * width;
}

// A segment counts for the slice that it starts in, weighted by its length.
std::vector<Point> SliceCentres(InkView ink, const RectHcr& box, int slices) {
  struct Sums {
    int64_t x = 0, y = 0, weight = 0;
  };
  std::vector<Sums> sums(slices);
  const int width = box.Width() + 1;
  // No clamp is needed here: without the + 1, the largest offset is width - 1, which stays below
  // `slices`.
  const auto sliceOf = [&](Point point) { return slices * (point.x - box.MinX) / width; };

  for (const Stroke stroke : Strokes(ink)) {
    for (size_t i = 1; i < stroke.size(); ++i) {
      const Point from = stroke[i - 1];
      Point to = stroke[i];
      // Points in different slices differ in x, so the division by to.x - from.x cannot be by
      // zero.
      if (sliceOf(from) != sliceOf(to)) {
        const int border = box.MinX + width * std::max(sliceOf(from), sliceOf(to)) / slices;
        to.y = static_cast<uint16_t>(to.y -
                                     int64_t{to.y - from.y} * (to.x - border) / (to.x - from.x));
      }
      const int64_t length = std::max(std::abs(to.y - from.y), std::abs(to.x - from.x)) + 1;
      const int shared =
          i + 1 < stroke.size() ? 1 : 0;  // The next segment counts this point again.
      Sums& slice = sums[sliceOf(from)];
      // The mean of both ends times the length stands for the sum over all points between. From x
      // 10 to 14 the length is 5 and the sum 60; if the end is shared, 14 comes off, leaving 46
      // with weight 4.
      slice.x += (from.x + to.x) * length / 2 - shared * to.x;
      slice.y += (from.y + to.y) * length / 2 - shared * to.y;
      slice.weight += length - shared;
    }
  }

  std::vector<Point> centres;
  for (const auto [x, y, weight] : sums) {
    // Also keeps empty slices, whose weight is 0, away from the division.
    if (weight >= 2)
      centres.push_back({static_cast<uint16_t>(x / weight), static_cast<uint16_t>(y / weight)});
  }
  return centres;
}

struct Slope {
  int64_t rise = 0;
  int64_t run = 0;

  int64_t Times(int value) const { return DivOrZero(value * rise, run); }
};

// Nothing below one in thirteen.
std::optional<Slope> FitSlope(const std::vector<Point>& centres) {
  const auto count = std::ssize(centres);
  int64_t sumX = 0;
  int64_t sumY = 0;
  for (const auto [x, y] : centres) {
    sumX += x;
    sumY += y;
  }
  Slope slope;
  for (const auto [x, y] : centres) {
    slope.rise += (x - sumX / count) * (y - sumY / count);
    slope.run += Square(x - sumX / count);
  }
  // Zero when there is no centre, a single one, or all share one x; no slope can be told then.
  if (slope.run == 0) return std::nullopt;

  if (std::abs(slope.rise) > 65535) {
    // Both parts shrink by the same divisor, so the ratio holds but for rounding. The minimum of 2
    // is for values such as 70000, where the shift gives 1 and would change nothing.
    const int64_t divisor = std::max<int64_t>(std::abs(slope.rise) >> 16, 2);
    slope = {slope.rise / divisor, slope.run / divisor};
  }
  // With a rise of 10, a run of 129 still counts as sloping and a run of 130 does not.
  return 13 * std::abs(slope.rise) > slope.run ? std::optional(slope) : std::nullopt;
}

// Moves each point; false when one leaves the coordinate range.
bool Transform(StrokePointList& pairs, auto move) {
  for (Point& point : pairs) {
    // Marks are no coordinates: they must come through unchanged, or the list would no longer
    // divide into the same strokes.
    if (IsMark(point)) continue;
    const auto [x, y] = move(point);
    if (!InRange(x, 0, kCoordinateLimit) || !InRange(y, 0, kCoordinateLimit)) return false;
    point = {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
  }
  return true;
}

std::optional<StrokePointList> RotateByCenterLine(InkView ink, const RectHcr& box,
                                                  const Slope& slope) {
  // The offsets keep the sheared ink from going below 0, which Transform would refuse. With a
  // slope of -1/10, MinX 20 and MaxY 500, the shear can take x down to 20 - 50 = -30, so the
  // offset is 30.
  const int64_t xOffset =
      slope.rise < 0 ? std::max<int64_t>(-slope.Times(box.MaxY) - box.MinX, 0) : 0;
  const int64_t yOffset =
      slope.rise > 0 ? std::max<int64_t>(slope.Times(box.MaxX) - box.MinY, 0) : 0;
  StrokePointList level(ink.begin(), ink.end());
  const bool fits = Transform(level, [&](Point point) {
    return std::pair(xOffset + point.x + slope.Times(point.y),
                     yOffset + point.y - slope.Times(point.x));
  });
  const RectHcr sheared = BoxOf(level);
  // Levelling should make the ink lower; a result taller than the original shows a bad fit and is
  // dropped.
  if (!fits || sheared.Height() > box.Height()) return std::nullopt;

  // The result's corner goes where the first stroke's was.
  const RectHcr first = BoxOf(*Strokes(ink).begin());
  const bool placed = Transform(level, [&](Point point) {
    return std::pair(point.x + first.MinX - sheared.MinX, point.y + first.MinY - sheared.MinY);
  });
  return placed ? std::optional(std::move(level)) : std::nullopt;
}

}  // namespace

std::optional<StrokePointList> PreprocCJK::NormalizeRotate(const stPrepDataHcr& line) {
  const RectHcr box = BoxOf(line.points);
  if (box.IsEmpty()) return std::nullopt;
  const int slices = SliceCount(line.strokeNum, box.Width() + 1, box.Height() + 1);
  // One slice gives one centre and no slope. The stubbiness test is spent only on lines of few
  // slices.
  if (slices <= 1 || (slices <= 5 && IsStubby(line.points, box, slices))) return std::nullopt;

  const auto slope = FitSlope(SliceCentres(line.points, box, slices));
  return slope ? RotateByCenterLine(line.points, box, *slope) : std::nullopt;
}

}  // namespace HWR
