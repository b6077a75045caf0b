/*
 * Reduces a line's ink to alternating upper and lower turning points, with y growing downward. One
 * walk over the strokes feeds a list that either gains an entry or moves its last one to a more
 * extreme point. One entry function keeps all pairs and also turns the list into resampling keys.
 * The other drops short or flat pairs on the way and shifts the zone lines by the rest, so the
 * baseline must already hold a first guess. No stroke may be empty.
 */
#include "eur/frontend/trajectory/extremes.h"

#include <algorithm>
#include <array>

#include "eur/frontend/trajectory/geometry.h"

namespace HWR::PreprocHMM {
namespace {

using namespace frontend;
using ReSample::KeyType;

constexpr int kMaxExtremes = 399;
constexpr int kMaxZoneExtremes = 398;

struct Extreme {
  Point point;
  int strokeIndex;
  int pointIndex;
  bool isKey;  // a stroke's first point is not, nor is what replaces it
};

// Upper and lower turning points in alternation, beginning with an upper one.
class ExtremeList {
 public:
  // With a least length, pairs that are shorter or flat are dropped as soon as they are final.
  ExtremeList(int capacity, std::optional<int> leastLength)
      : capacity_(capacity), leastLength_(leastLength) {}

  // False when the list overflows.
  bool Walk(const LineInk& line) {
    std::array<int, 2> behind{};  // the last two heights, across strokes
    int visited = 0;
    for (int s = 0; s < line.StrokeCount(); ++s) {
      const Stroke points = line.strokes[s].points;
      const int last = static_cast<int>(points.size()) - 1;
      const bool endsInk = s + 1 == line.StrokeCount();

      // An upper point that found no lower one in its stroke goes, so no pair spans two strokes
      // and AddUpper sees whole pairs.
      if (AwaitsLower()) entries_.pop_back();
      AddUpper({points.front(), s, 0, false});
      for (int i = 0; i <= last; ++i, ++visited) {
        // A visit needs two heights behind and one ahead. The ink's last point has none ahead and
        // is only offered as a lower point after the loop.
        if (visited >= 2 && !(endsInk && i == last)) {
          const Stroke ahead =
              i < last ? points.subspan(i + 1) : Stroke(line.strokes[s + 1].points);
          // Beyond the end of a stroke the height counts as 0.
          const int secondAhead = ahead.size() > 1 ? ahead[1].y : 0;
          // With a single point ahead the minimum is 0, so only a point at height 0 can still pass
          // as an upper one; lower ones are unaffected.
          Visit({points[i], s, i, true},
                std::minmax({behind[0], behind[1], int{ahead[0].y}, secondAhead}));
        }
        behind = {behind[1], points[i].y};
      }
      if (AwaitsLower() || endsInk) OfferLower({points.back(), s, last, true});
    }
    // A pair is weighed when the next upper point arrives. The last pair has no successor, so it
    // is weighed here.
    if (!AwaitsLower()) DropWeakPair();
    return !overflowed_;
  }

  const std::vector<Extreme>& Entries() const { return entries_; }

  std::vector<ExtremePair> Pairs() const {
    std::vector<ExtremePair> pairs;
    for (size_t i = 0; i + 1 < entries_.size(); i += 2) {
      pairs.push_back({entries_[i].point, entries_[i + 1].point});
    }
    return pairs;
  }

 private:
  bool AwaitsLower() const { return entries_.size() % 2 == 1; }

  void Visit(const Extreme& candidate, std::pair<int, int> neighbourRange) {
    // Ties count. Neighbours at 5, 7, 9 and 8 give the range 5 to 9: a point at 5 is offered as
    // upper, one at 9 as lower, one at 6 is passed over.
    if (candidate.point.y <= neighbourRange.first) {
      OfferUpper(candidate);
    } else if (candidate.point.y >= neighbourRange.second) {
      OfferLower(candidate);
    }
  }

  // Relies on Walk having entered the stroke's first point. A higher point replaces a waiting
  // upper one, but opens a new pair after a lower one; equal heights change nothing.
  void OfferUpper(const Extreme& candidate) {
    if (candidate.point.y >= entries_.back().point.y) return;
    AwaitsLower() ? ReplaceLast(candidate) : AddUpper(candidate);
  }

  void OfferLower(const Extreme& candidate) {
    if (candidate.point.y <= entries_.back().point.y) return;
    AwaitsLower() ? AddExtremePnt(candidate) : ReplaceLast(candidate);
  }

  void ReplaceLast(Extreme better) {
    better.isKey = entries_.back().isKey;
    entries_.back() = better;
  }

  void AddUpper(const Extreme& upper) {
    DropWeakPair();
    AddExtremePnt(upper);
  }

  void AddExtremePnt(const Extreme& extreme) {
    entries_.push_back(extreme);
    // The capacity counts pairs: with 399, the 799th entry, a 400th upper point, overflows. The
    // flag stays set even if entries are dropped later.
    if (std::ssize(entries_) > 2 * int64_t{capacity_}) overflowed_ = true;
  }

  void DropWeakPair() {
    if (!leastLength_ || entries_.empty()) return;
    const Point upper = entries_.end()[-2].point;
    const Point lower = entries_.back().point;
    // A height difference of 10 is flat from a width of 17 on, since 16 < 17.
    const bool isFlat = static_cast<float>(std::abs(lower.y - upper.y)) * 1.6F <
                        static_cast<float>(std::abs(lower.x - upper.x));
    if (isFlat || WideSqrt(SquaredDistance(upper, lower)) < *leastLength_) {
      entries_.resize(entries_.size() - 2);
    }
  }

  int capacity_;  // of each kind
  std::optional<int> leastLength_;
  std::vector<Extreme> entries_;
  bool overflowed_ = false;
};

// The extremes must be in ink order, which holds because a replacement always lies later than what
// it replaces.
ReSample::KeyPoints KeysOf(const LineInk& line, const std::vector<Extreme>& extremes) {
  ReSample::KeyPoints keys;
  auto extreme = extremes.begin();
  for (int s = 0; s < line.StrokeCount(); ++s) {
    // Of two keys that touch, the later one stays.
    const auto add = [&](int index, KeyType type) {
      // Only inner keys give way, never a start key: an inner key at point 7 yields to an end key
      // at 7 or 8.
      if (keys.back().keyType == KeyType::kInner && index - keys.back().pointIndex <= 1) {
        keys.pop_back();
      }
      keys.push_back({s, index, type});
    };
    keys.push_back({s, 0, KeyType::kStrokeStart});
    for (; extreme != extremes.end() && extreme->strokeIndex == s; ++extreme) {
      if (extreme->isKey) add(extreme->pointIndex, KeyType::kInner);
    }
    if (const int last = line.strokes[s].PointCount() - 1; last > 0) add(last, KeyType::kStrokeEnd);
  }
  return keys;
}

}  // namespace

std::optional<Extremes> ExtremeKeyPntDetection(const LineInk& line) {
  ExtremeList list(kMaxExtremes, std::nullopt);
  if (!list.Walk(line)) return std::nullopt;
  return Extremes{list.Pairs(), KeysOf(line, list.Entries())};
}

std::optional<int> DirectionNormByExtremePnt(LineInk& line) {
  stBaselineHcr& zone = line.baseline;
  int leastLength = zone.CoreHeight() / 4;
  // Shallow ink lowers the limit: a core height of 80 gives 20, but with the bottom at 90, below
  // 120, it becomes 15.
  if (zone.bottom < 6 * leastLength) leastLength = zone.bottom / 6;

  ExtremeList list(kMaxZoneExtremes, std::max(leastLength, 2));
  if (!list.Walk(line)) return std::nullopt;

  const std::vector<ExtremePair> pairs = list.Pairs();
  if (pairs.empty()) return 0;
  // The sums start from the old lines, not from 0; the models were trained with that bias.
  for (const ExtremePair& pair : pairs) {
    zone.upperLine += pair.upper.y;
    zone.baseLine += pair.lower.y;
  }
  const int count = static_cast<int>(pairs.size());
  // With an old upper line of 20 and upper points at 10 and 30, the result is 60 / 2 = 30.
  zone.upperLine /= count;
  zone.baseLine /= count;
  return count;
}

}  // namespace HWR::PreprocHMM
