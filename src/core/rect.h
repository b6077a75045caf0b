// The box around a piece of ink.
#pragma once

#include <algorithm>
#include <cstdint>

#include "orla/records.h"

namespace HWR {

// A new box is empty: the first point or box included replaces it.
struct RectHcr {
  int32_t MinX = 65535;
  int32_t MaxX = 0;
  int32_t MinY = 65535;
  int32_t MaxY = 0;

  // Distances between the edges: a single point has width 0.
  constexpr int32_t Width() const { return MaxX - MinX; }
  constexpr int32_t Height() const { return MaxY - MinY; }
  constexpr int32_t CenterX() const { return (MinX + MaxX) / 2; }
  constexpr int32_t CenterY() const { return (MinY + MaxY) / 2; }
  constexpr bool IsEmpty() const { return MinX > MaxX || MinY > MaxY; }

  constexpr void Include(const RectHcr& other) {
    MinX = std::min(MinX, other.MinX);
    MaxX = std::max(MaxX, other.MaxX);
    MinY = std::min(MinY, other.MinY);
    MaxY = std::max(MaxY, other.MaxY);
  }
  constexpr void Include(Point point) { Include(RectHcr{point.x, point.x, point.y, point.y}); }

  friend constexpr bool operator==(const RectHcr&, const RectHcr&) = default;
};

constexpr RectHcr Union(RectHcr a, const RectHcr& b) {
  a.Include(b);
  return a;
}

constexpr void hcrInitRect(RectHcr& box) { box = {}; }
constexpr void hcrUpdateRect(const RectHcr& add, RectHcr& box) { box.Include(add); }

}  // namespace HWR
