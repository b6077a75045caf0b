/*
 * Describes the pen's path around a span's two ends, and how sharply it turns at a cut.
 * Get32GeoFeat walks from each end both ways with Follow, then fills in for trails that the line's
 * ends cut off. GetCurvatureFeature compares two Headings, whose sines come from a table built at
 * compile time. What cannot be measured stays kMissingFeature.
 */
#include "cjk/segment/cuts/pen_features.h"

#include <algorithm>
#include <cstdlib>

#include "cjk/segment/cuts/feature_scale.h"

namespace HWR::segment {
namespace {

constexpr int kTrailPoints = 4;
constexpr int kBackward = -1;
constexpr int kForward = 1;

using TrailValues = std::array<int16_t, kTrailPoints>;
constexpr TrailValues kNoValues = cjk::FilledArray<kTrailPoints>(kMissingFeature);

// Places that the pen never reaches keep the missing value, so a short trail needs no padding.
struct Trail {
  TrailValues x = kNoValues;
  TrailValues y = kNoValues;
};

// Takes the point at `anchor`, and from there on a point every quarter of the core height.
Trail Follow(InkView ink, int anchor, int direction, int originX, int originY, int coreHeight) {
  const int spacing = 2 * (coreHeight / 8);
  Trail trail;
  Point last{};
  int taken = 0;
  for (int i = anchor; i >= 0 && i < std::ssize(ink) && taken < kTrailPoints; i += direction) {
    const Point point = ink[i];
    if (IsMark(point)) continue;
    // Distance is measured along both axes from the last point taken, not from the neighbour, so
    // dense points add up until they exceed the spacing. Core height 60 gives a spacing of 14.
    // Stroke ends are skipped, so a trail runs on into other strokes.
    if (taken > 0 && std::abs(point.x - last.x) + std::abs(point.y - last.y) <= spacing) continue;
    trail.x[taken] = GetNormalizedFeature(point.x - originX, coreHeight);
    trail.y[taken++] = GetNormalizedFeature(point.y - originY, coreHeight);
    last = point;
  }
  return trail;
}

constexpr int kSineSide = 21;

// [a][b] is 127 a / sqrt(a² + b²), rounded down.
constexpr auto kSines = [] {
  std::array<std::array<int8_t, kSineSide>, kSineSide> table{};
  for (int a = 1; a < kSineSide; ++a) {
    // Not reset for each b: the quotient only falls as b grows, so the search goes on from the
    // last value. [3][4] ends at 76, from 76.2. Row 0 stays zero.
    int sine = 127;
    for (int b = 0; b < kSineSide; ++b) {
      while (sine * sine * (a * a + b * b) > 127 * 127 * a * a) --sine;
      table[a][b] = static_cast<int8_t>(sine);
    }
  }
  return table;
}();

struct Heading {
  Heading(Point from, Point to) {
    // Brings the longer side to 20 at most, the last index of the table. From (0,0) to (30,-40)
    // shrink is 2, which leaves 15 and -20, so the sine is -101 and the cosine 76. Equal points
    // give 0 for both.
    const int shrink = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / kSineSide + 1;
    const int dx = (to.x - from.x) / shrink;
    const int dy = (to.y - from.y) / shrink;
    sine = (dy < 0 ? -1 : 1) * kSines[std::abs(dy)][std::abs(dx)];
    cosine = (dx < 0 ? -1 : 1) * kSines[std::abs(dx)][std::abs(dy)];
  }

  int sine;
  int cosine;
};

}  // namespace

std::optional<DirectionFeatures> Get32GeoFeat(InkView ink, int leftStart, int leftEnd, int centerY,
                                              int coreHeight) {
  // The last pair is a stroke end. Empty ink makes this -2, so the range test turns it down.
  const int lastPoint = static_cast<int>(ink.size()) - 2;
  if (!InRange(leftStart, 0, lastPoint) || !InRange(leftEnd, 0, lastPoint)) return std::nullopt;
  const bool inkBefore = leftStart >= 2;
  const bool inkAfter = leftEnd + 2 <= lastPoint;
  // Steps over the stroke end between two strokes, so `leftStart` must be the first point of a
  // stroke and `leftEnd` the last of one.
  const int prevEnd = inkBefore ? leftStart - 2 : leftStart;
  const int nextStart = inkAfter ? leftEnd + 2 : leftEnd;
  // The x origin is midway between the two points that face each other across the cut, or the
  // span's own end point where the line stops.
  const int startX = (ink[prevEnd].x + ink[leftStart].x) >> 1;
  const int endX = (ink[leftEnd].x + ink[nextStart].x) >> 1;

  Trail before = Follow(ink, prevEnd, kBackward, startX, centerY, coreHeight);
  Trail head = Follow(ink, leftStart, kForward, startX, centerY, coreHeight);
  Trail tail = Follow(ink, leftEnd, kBackward, endX, centerY, coreHeight);
  Trail after = Follow(ink, nextStart, kForward, endX, centerY, coreHeight);

  // At an end of the line, the span's other end stands in. Its own y values always stay.
  if (!inkBefore && !inkAfter) {
    // The span is the whole line, so there is no cut to measure x from.
    before = after = Trail();
    head.x = tail.x = kNoValues;
  } else if (!inkBefore) {
    // Copied whole, x and y, while head takes only x from the trail behind the span.
    before = tail;
    head.x = after.x;
  } else if (!inkAfter) {
    after = head;
    tail.x = before.x;
  }

  DirectionFeatures features;
  auto out = features.begin();
  for (const Trail& trail : {before, head, tail, after}) {
    out = std::ranges::copy(trail.x, out).out;
    out = std::ranges::copy(trail.y, out).out;
  }
  return features;
}

int16_t GetCurvatureFeature(InkView ink, int end, int start) {
  const auto isPoint = [&](int i) { return i >= 0 && i < std::ssize(ink) && !IsMark(ink[i]); };
  // `end` and `start` are not tested themselves: they must be indices of points.
  if (!isPoint(end - 2) || !isPoint(end - 1) || !isPoint(start + 1) || !isPoint(start + 2)) {
    return kMissingFeature;
  }
  // Both point at the cut.
  const Heading before(ink[end - 2], ink[end]);
  const Heading after(ink[start + 2], ink[start]);
  // The cross product of the two headings, scaled back by 128. A pen that goes straight on gives
  // 0. After a stroke to the right, one that sets off towards larger y gives -127 and one towards
  // smaller y 126, as the shift rounds down.
  return static_cast<int16_t>((before.cosine * after.sine - before.sine * after.cosine) >> 7);
}

}  // namespace HWR::segment
