/*
 * Picks the points of each stroke that resampling has to keep. Detection first lays down start,
 * turning and end keys in ink order; the two angle functions then look only between neighbouring
 * keys of one stroke and rebuild the list with corners added. They need keys that are already
 * sorted and match the line's points, so repeated points must be removed before detection, not
 * after it.
 */
#include "eur/frontend/trajectory/key_points.h"

#include <algorithm>
#include <optional>

#include "core/error.h"
#include "eur/frontend/trajectory/geometry.h"

namespace HWR::ReSample {
namespace {

using namespace frontend;

// Holds one open candidate, the furthest point of the current run, and makes it a key once the
// direction changes. The candidate left at the end is the last point itself, which gets its end
// key from the caller. A level step on the way down counts as a turn: heights 5, 10, 10, 15 give
// keys at points 1 and 2.
void AddVerticalExtremes(Stroke points, int strokeIndex, KeyPoints& keys) {
  constexpr int kNone = -1;
  int minCandidate = kNone;
  int maxCandidate = kNone;
  int minY = points.front().y;
  int maxY = minY;
  for (int i = 1; i < std::ssize(points); ++i) {
    const int y = points[i].y;
    if (y > points[i - 1].y) {
      if (minCandidate != kNone) {
        keys.push_back({strokeIndex, minCandidate, KeyType::kInner});
        minCandidate = kNone;
        minY = 65535;
        maxY = 0;
      }
      if (y > maxY) {
        maxY = y;
        maxCandidate = i;
      }
    } else if (maxCandidate != kNone) {
      keys.push_back({strokeIndex, maxCandidate, KeyType::kInner});
      maxCandidate = kNone;
      minCandidate = i;
      minY = y;
      maxY = 0;
    } else if (y <= minY) {
      minY = y;
      minCandidate = i;
    }
  }
}

// The cosine of the turn at a point, seen from two points away: 1 straight on, -1 straight back.
float CalCosValue(Stroke points, int index) {
  // The index needs two points on either side within the span; both callers' loop bounds see to
  // that.
  const Point before = points[index - 2];
  const Point at = points[index];
  const Point after = points[index + 2];
  // A pen that goes out and straight back can meet the same point two steps away, even without
  // adjacent repeats. No angle exists then, and a division by zero is avoided.
  if (before == at || at == after) return Fail(kErrGeneral, "CalCosValue", -1.0F);

  const int64_t dot =
      int64_t{before.x - at.x} * (at.x - after.x) + int64_t{before.y - at.y} * (at.y - after.y);
  const int64_t lengths =
      int64_t{DistanceInSixteenths(before, at)} * DistanceInSixteenths(at, after);
  // Both lengths are in sixteenths, so the dot product is scaled by 16 * 16. Steps of (3, 0) and
  // (3, 4) give 2304 / 3840, about 0.6.
  return static_cast<float>(256 * dot) / static_cast<float>(lengths);
}

// The last of the sampled points of a stretch that is an acute corner clear of both its ends.
std::optional<int> FindCorner(Stroke stretch, int lineHeight) {
  const int count = static_cast<int>(stretch.size());
  const int firstY = stretch.front().y;
  const int lastY = stretch.back().y;
  const int drop = std::abs(firstY - lastY) + 1;
  if (count <= 4 || drop <= 4) return std::nullopt;

  std::optional<int> corner;
  const int margin = std::max(count / 5, 2);
  // A stretch of 40 points has a margin of 8 and is sampled at 8, 12, up to 28. The margin of at
  // least 2 keeps the step above 0.
  for (int i = margin; i < count - margin; i += margin / 2) {
    const int clearance = std::min(std::abs(firstY - stretch[i].y), std::abs(lastY - stretch[i].y));
    const bool isClear = clearance > 2 && drop <= 5 * clearance && lineHeight < 8 * clearance;
    if (isClear && CalCosValue(stretch, i) < 0) corner = i;
  }
  return corner;
}

// Calls find(stretch, add) for the points from each key to the next one of its stroke; add(i)
// makes point i of the stretch a key.
template <typename Find>
void InsertBetweenKeys(const LineInk& line, KeyPoints& keys, Find find) {
  // Keys go to a new list, so added ones do not split the stretches still to be searched. The
  // order holds only if find adds its points in ascending order.
  KeyPoints all;
  for (size_t k = 0; k < keys.size(); ++k) {
    const KeyPnt key = keys[k];
    all.push_back(key);
    if (k + 1 == keys.size() || keys[k + 1].strokeIndex != key.strokeIndex) continue;
    const Stroke points = line.strokes[key.strokeIndex].points;
    find(points.subspan(key.pointIndex, keys[k + 1].pointIndex - key.pointIndex + 1), [&](int i) {
      all.push_back({key.strokeIndex, key.pointIndex + i, KeyType::kInner});
    });
  }
  keys = std::move(all);
}

}  // namespace

bool DelDupliPoints(LineInk& line) {
  if (line.strokes.empty()) return Fail(kErrGeneral, "ReSample::DelDupliPoints", false);
  for (LineStroke& stroke : line.strokes) {
    auto& points = stroke.points;
    // Only adjacent repeats go, so a stroke of identical points keeps one.
    points.erase(std::unique(points.begin(), points.end()), points.end());
  }
  return true;
}

KeyPoints KeyPntDetection_YExtreme(const LineInk& line) {
  KeyPoints keys;
  for (int s = 0; s < line.StrokeCount(); ++s) {
    const LineStroke& stroke = line.strokes[s];
    keys.push_back({s, 0, KeyType::kStrokeStart});
    AddVerticalExtremes(stroke.points, s, keys);
    if (stroke.PointCount() > 1) keys.push_back({s, stroke.PointCount() - 1, KeyType::kStrokeEnd});
  }
  return keys;
}

void InsertKeyPointByAngle(const LineInk& line, KeyPoints& keys) {
  const int lineHeight = line.Bounds().Height();
  InsertBetweenKeys(line, keys, [lineHeight](Stroke stretch, auto add) {
    if (const auto corner = FindCorner(stretch, lineHeight)) add(*corner);
  });
}

void InsertKeyPointByAngle_farsi(const LineInk& line, KeyPoints& keys) {
  InsertBetweenKeys(line, keys, [](Stroke stretch, auto add) {
    for (int i = 2; i + 2 < std::ssize(stretch); ++i) {
      // One sharp turn can give several keys: on evenly spaced points, a straight reversal at
      // point 5 marks 4, 5 and 6, as each looks two points away.
      if (CalCosValue(stretch, i) < 0.25F) add(i);
    }
  });
}

}  // namespace HWR::ReSample
