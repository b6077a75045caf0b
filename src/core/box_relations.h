// How two boxes lie to each other. As in RectHcr, a length is the distance between two edges.
#pragma once

#include <algorithm>

#include "core/rect.h"

namespace HWR {

// Clear of both edges.
constexpr bool InsideX(const RectHcr& inner, const RectHcr& outer) {
  return outer.MinX < inner.MinX && inner.MaxX < outer.MaxX;
}
constexpr bool InsideY(const RectHcr& inner, const RectHcr& outer) {
  return outer.MinY < inner.MinY && inner.MaxY < outer.MaxY;
}
constexpr bool Inside(const RectHcr& inner, const RectHcr& outer) {
  return InsideX(inner, outer) && InsideY(inner, outer);
}

// Negative when the boxes are apart.
constexpr int OverlapX(const RectHcr& a, const RectHcr& b) {
  return std::min(a.MaxX, b.MaxX) - std::max(a.MinX, b.MinX);
}
constexpr int OverlapY(const RectHcr& a, const RectHcr& b) {
  return std::min(a.MaxY, b.MaxY) - std::max(a.MinY, b.MinY);
}

// Negative when they overlap.
constexpr int GapX(const RectHcr& a, const RectHcr& b) { return -OverlapX(a, b); }

}  // namespace HWR
