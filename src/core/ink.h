// The engine's ink, and the way to walk it stroke by stroke.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "core/numeric.h"
#include "core/rect.h"
#include "orla/records.h"  // IWYU pragma: export

namespace HWR {

// Pairs with their marks: owned, and viewed.
using StrokePointList = std::vector<Point>;
using InkView = std::span<const Point>;

// The points of one stroke, without its end mark.
using Stroke = std::span<const Point>;

// A request holds fewer pairs than this, and a preprocessed line no more.
inline constexpr int kMaxInkPairs = 32768;
inline constexpr int kMaxCoordinate = kMarkX - 1;

constexpr bool IsMark(Point pair) { return pair.x == kMarkX; }
constexpr bool IsStrokeEnd(Point pair) { return pair == kStrokeEnd; }
constexpr bool IsInkEnd(Point pair) { return pair == kInkEnd; }

constexpr int64_t SquaredDistance(Point a, Point b) {
  return Square(a.x - b.x) + Square(a.y - b.y);
}

// The strokes of an ink, up to its end mark or its last pair. Empty strokes are visited too, so
// the n-th stroke is the one before the n-th mark.
//
//   for (const Stroke stroke : Strokes(ink)) ...
class Strokes {
 public:
  class Iterator {
   public:
    using value_type = Stroke;
    using difference_type = std::ptrdiff_t;

    constexpr Iterator() = default;
    constexpr explicit Iterator(InkView rest) : rest_(rest) {
      length_ = static_cast<size_t>(std::ranges::find_if(rest_, IsMark) - rest_.begin());
    }

    constexpr Stroke operator*() const { return rest_.first(length_); }
    constexpr Iterator& operator++() {
      const bool closed = length_ < rest_.size() && !IsInkEnd(rest_[length_]);
      return *this = Iterator(closed ? rest_.subspan(length_ + 1) : InkView());
    }
    constexpr void operator++(int) { ++*this; }
    constexpr bool operator==(std::default_sentinel_t) const {
      return rest_.empty() || IsInkEnd(rest_.front());
    }

   private:
    InkView rest_;
    size_t length_ = 0;
  };

  constexpr explicit Strokes(InkView ink) : ink_(ink) {}
  constexpr Iterator begin() const { return Iterator(ink_); }
  constexpr std::default_sentinel_t end() const { return {}; }

 private:
  InkView ink_;
};

// The same strokes, for access by number.
inline std::vector<Stroke> SplitStrokes(InkView ink) {
  std::vector<Stroke> strokes;
  for (const Stroke stroke : Strokes(ink)) strokes.push_back(stroke);
  return strokes;
}

// The pair index at which a stroke of `ink` starts.
constexpr int OffsetOf(Stroke stroke, InkView ink) {
  return static_cast<int>(stroke.data() - ink.data());
}

// The box of a stroke or of a whole ink; marks are passed over.
constexpr RectHcr BoxOf(InkView pairs) {
  RectHcr box;
  for (const Point pair : pairs) {
    if (!IsMark(pair)) box.Include(pair);
  }
  return box;
}

// Appends the stroke and its end mark.
inline void AppendStroke(StrokePointList& ink, Stroke stroke) {
  ink.insert(ink.end(), stroke.begin(), stroke.end());
  ink.push_back(kStrokeEnd);
}

// The exported classes take ink as an array of 16-bit values and a count of pairs.
inline std::span<Point> AsPairs(unsigned short* values, int pairCount) {
  if (values == nullptr || pairCount <= 0) return {};
  return {reinterpret_cast<Point*>(values), static_cast<size_t>(pairCount)};
}

inline InkView AsPairs(const unsigned short* values, int pairCount) {
  return AsPairs(const_cast<unsigned short*>(values), pairCount);
}

inline unsigned short* AsValues(std::span<Point> pairs) {
  return reinterpret_cast<unsigned short*>(pairs.data());
}

}  // namespace HWR
