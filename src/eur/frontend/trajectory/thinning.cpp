/*
 * Evens out the spacing of points: long steps are divided, and points that follow closely on short
 * steps are merged or dropped. The public thinning functions differ only in the rule they pass on;
 * each builds a copy and replaces the line with it, or keeps the line if the result has too many
 * pairs. The last function works on a flat pair list instead and only fills gaps.
 */
#include "eur/frontend/trajectory/thinning.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "eur/frontend/trajectory/geometry.h"

namespace HWR {
namespace {

using namespace frontend;
using ReSample::KeyPnt;
using ReSample::KeyPoints;

constexpr int kShortStep = 5;

enum class CrowdedPoint { kReplacesLast, kIsDropped };

struct Thinning {
  int longestStep = 10;
  CrowdedPoint crowded = CrowdedPoint::kReplacesLast;
  bool completesDots = true;
};

bool IsKey(const KeyPoints& keys, int stroke, int point) {
  // Relies on keys sorted by stroke and then by point; with no keys nothing is found.
  return std::ranges::binary_search(keys, std::pair(stroke, point), {}, [](const KeyPnt& key) {
    return std::pair(key.strokeIndex, key.pointIndex);
  });
}

// Gives up once the result has more than `room` points.
std::vector<Point> ThinStroke(Stroke points, int strokeIndex, const KeyPoints& keys,
                              const Thinning& rule, int room) {
  std::vector<Point> out = {points.front()};
  int lastStep = 16384;  // so that the first step is always kept
  for (int i = 1; i < std::ssize(points) && std::ssize(out) <= room; ++i) {
    // Measured from the previous written point, not from the last one kept.
    const int step = ChessboardDistance(points[i - 1], points[i]);
    if (step == 0) continue;
    if (step > rule.longestStep) {
      // A step of 25 with a limit of 10 gives 3 parts, and `lastStep` becomes 8.
      const int parts = step / rule.longestStep + 1;
      for (int k = 1; k <= parts; ++k) {
        out.push_back(PointBetween(points[i - 1], points[i], k, parts));
      }
      lastStep = step / parts;
    } else if (step > kShortStep || lastStep > kShortStep || IsKey(keys, strokeIndex, i)) {
      out.push_back(points[i]);
      lastStep = step;
    } else {
      // The first point is never overwritten, because the first real step always adds a second.
      // Replacing also lets the stroke keep its true end.
      if (rule.crowded == CrowdedPoint::kReplacesLast) out.back() = points[i];
      // Short steps add up: in a run of steps of 3, the first is kept, the second is crowded and
      // brings the sum to 6, and so the third is kept.
      lastStep += step;
    }
  }
  return out;
}

// Features need a direction, so a stroke that stays on one spot takes a diagonal step.
void InterandResample_HandleStrokeEnd(std::vector<Point>& points, stBaselineHcr& box) {
  const Point first = points.front();
  // Two equal points arise when a stroke steps briefly away and back, and the return replaces the
  // point between.
  if (points.size() > 2 || points.back() != first) return;
  points = {first, ClampedPoint(first.x + 1, first.y + 1)};
  box.right = std::max<int32_t>(box.right, points.back().x);
  box.bottom = std::max<int32_t>(box.bottom, points.back().y);
}

LineInk Thinned(const LineInk& line, const KeyPoints& keys, const Thinning& rule) {
  LineInk thinned = line;
  int room = kMaxInkPairs - 1;
  for (int s = 0; s < line.StrokeCount(); ++s) {
    std::vector<Point>& points = thinned.strokes[s].points;
    points = ThinStroke(line.strokes[s].points, s, keys, rule, room);
    if (rule.completesDots) InterandResample_HandleStrokeEnd(points, thinned.baseline);
    // Counts the stroke's end mark; the pair held back at the start is for the mark that ends the
    // ink.
    room -= static_cast<int>(points.size()) + 1;
    if (room <= 0) return line;
  }
  return thinned;
}

bool FillGaps(InkView source, StrokePointList& target, int capacity, int step) {
  // Starting from a mark copies the first pair as it is, just as the first point after each stroke
  // end is not joined to the stroke before.
  Point previous = kStrokeEnd;
  for (const Point pair : source) {
    if (IsMark(pair) || IsMark(previous)) {
      target.push_back(pair);
    } else if (pair != previous) {
      // Rounds down, so parts can exceed `step`: a distance of 14 with a step of 5 gives 2 parts
      // of 7.
      const int parts = std::max(ChessboardDistance(previous, pair) / step, 1);
      for (int k = 1; k <= parts; ++k) target.push_back(PointBetween(previous, pair, k, parts));
    }
    if (std::ssize(target) >= capacity) return false;
    if (IsInkEnd(pair)) break;
    previous = pair;
  }
  return true;
}

}  // namespace

void PreprocHMM::InterpolateAndResampleNew(LineInk& line, const KeyPoints& keys) {
  line = Thinned(line, keys, {});
}

void PreprocHMM::InterpolateAndResample(LineInk& line) {
  // Works on a copy, so that a result of 10 pairs or fewer can be redone from the untouched line
  // with steps of at most 5.
  LineInk coarse = Thinned(line, {}, {.completesDots = false});
  line = coarse.PairCount() > 10 ? std::move(coarse)
                                 : Thinned(line, {}, {.longestStep = 5, .completesDots = false});
}

void PreprocHMMARA::InterpolateAndResample(LineInk& line, const KeyPoints& keys) {
  line = Thinned(line, keys, {.crowded = CrowdedPoint::kIsDropped});
}

bool PreprocHMM::Interpolation(InkView source, StrokePointList& target, int capacity, int step) {
  // `source` must not view `target`, which is emptied before it is read.
  target.clear();
  if (step > 0 && FillGaps(source, target, capacity, step)) return true;
  // Without room or a positive step, the target gets the unfilled source, cut to `capacity` pairs.
  target.assign(source.begin(),
                source.begin() + std::clamp<int64_t>(capacity, 0, std::ssize(source)));
  return false;
}

}  // namespace HWR
